/*
 * Holds the colour schemes in one constant table and finds them by id. The lookups and the error
 * text all read that table, so a new row reaches them without other changes.
 */
#include "core/publish/cartridge_style.h"

namespace tw {

const std::vector<CartStyle>& cart_styles() {
  // Built on the first call and not changed afterwards, so the pointers and references handed out
  // stay valid.
  static const std::vector<CartStyle> styles = {
      {"classic", "经典米白", 0xf1eee7, {0xf2c495, 0xe2a066, 0xcf8c50}, 0xd4472c, 0x1b2b45, 0x080e1a},
      {"ruby", "红白机红", 0xf6f1ea, {0xf07a63, 0xd94736, 0xb32b22}, 0xf3c141, 0x3a1518, 0x150608},
      {"gameboy", "灰绿掌机", 0xe6e9e1, {0xd3d8cb, 0xb3baad, 0x8f978a}, 0x5f8c1f, 0x1e2a1c, 0x080f08},
      {"gold", "黄金限定", 0xf6efdd, {0xf9e6a8, 0xe8c45f, 0xc69a2e}, 0x8a3a20, 0x33240f, 0x120b04},
      {"neon", "霓虹紫", 0xeeeaf6, {0xb9a6f2, 0x8e74d8, 0x6a52b5}, 0xff4d9d, 0x2a1240, 0x0d0518},
  };
  return styles;
}

const CartStyle* find_cart_style(const std::string& id) {
  for (const CartStyle& s : cart_styles())
    if (s.id == id) return &s;
  return nullptr;
}

const CartStyle& cart_style_or_classic(const std::string& id) {
  const CartStyle* s = find_cart_style(id);
  // The fallback is whichever row stands first, so classic has to stay there.
  return s ? *s : cart_styles().front();
}

std::string unknown_cart_style(const std::string& id) {
  std::string list;
  for (const CartStyle& s : cart_styles()) list += (list.empty() ? "" : " / ") + s.id;
  return "未知卡带图样式「" + id + "」，可用：" + list;
}

}  // namespace tw
