#pragma once
// The five colour schemes of the cartridge picture. A style changes colours only: the layout and
// the hidden data are the same for all of them.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

struct CartStyle {
  std::string id, label;
  std::uint32_t background;  // 0xRRGGBB
  std::uint32_t shell[3];    // top, 42 %, bottom
  std::uint32_t accent;
  std::uint32_t label_top, label_bottom;
};

// classic, ruby, gameboy, gold, neon, in this order.
const std::vector<CartStyle>& cart_styles();
// The style with this id, or nullptr.
const CartStyle* find_cart_style(const std::string& id);
// The style with this id, else classic.
const CartStyle& cart_style_or_classic(const std::string& id);
// "未知卡带图样式「{id}」，可用：classic / ruby / gameboy / gold / neon"
std::string unknown_cart_style(const std::string& id);

inline constexpr std::uint32_t kCartLightText = 0xf7f4ea;

}  // namespace tw
