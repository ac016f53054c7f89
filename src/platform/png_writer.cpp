/*
 * Encodes pixel rows to a PNG held in memory, using one libspng context per picture. Both entry
 * points set the options and header first, then hand over all the pixels in one call; the indexed
 * form puts its palette in between. Any encoder error becomes the same UserError, and the context
 * is freed as the Encoder goes out of scope.
 */
#include "platform/png_writer.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

#include "core/util/user_error.h"

namespace tw::platform {
namespace {

constexpr int kLevel = 2;

struct Encoder {
  // Creation can fail and leave this null; header() tests for that, so it has to run before
  // anything else uses the context.
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx{spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free};

  void check(int error) {
    if (error) throw UserError("PNG 编码失败");
  }

  void header(int width, int height, std::uint8_t colour_type, int filters) {
    if (!ctx || width <= 0 || height <= 0) throw UserError("PNG 编码失败");
    check(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1));
    check(spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, kLevel));
    check(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, filters));
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = colour_type;
    check(spng_set_ihdr(ctx.get(), &ihdr));
  }

  std::string encode(const std::uint8_t* data, std::size_t size) {
    // SPNG_FMT_PNG takes the pixels in the layout the header declares, so size must equal the
    // image size exactly: 3 x 2 RGBA needs 24 bytes, 3 x 2 indexed needs 6. Finalizing also writes
    // the closing chunk.
    check(spng_encode_image(ctx.get(), data, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));
    int error = 0;
    std::size_t length = 0;
    // The buffer now belongs to the caller and came from malloc, hence free() once it is copied.
    void* png = spng_get_png_buffer(ctx.get(), &length, &error);
    if (!png || error) {
      std::free(png);
      throw UserError("PNG 编码失败");
    }
    std::string out(static_cast<const char*>(png), length);
    std::free(png);
    return out;
  }
};

}  // namespace

std::string png_rgba(const std::uint8_t* rgba, int width, int height) {
  Encoder e;
  // "Up" alone: the vertical gradients of the artwork still compress, at a third of the time of
  // trying every filter (which the noisy data bits make expensive).
  e.header(width, height, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, SPNG_FILTER_CHOICE_UP);
  return e.encode(rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

std::string png_indexed(const std::uint8_t* indices, int width, int height,
                        const std::vector<std::uint32_t>& palette) {
  // An 8-bit index reaches 256 entries, which is also the length of plte.entries, so this check
  // keeps the loop below in bounds.
  if (palette.empty() || palette.size() > 256) throw UserError("PNG 编码失败");
  Encoder e;
  e.header(width, height, SPNG_COLOR_TYPE_INDEXED, SPNG_FILTER_CHOICE_NONE);
  spng_plte plte{};
  plte.n_entries = static_cast<std::uint32_t>(palette.size());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // The casts keep the low byte: 0x336699 gives 0x33, 0x66 and 0x99, and bits above the red byte
    // are dropped.
    plte.entries[i].red = static_cast<std::uint8_t>(palette[i] >> 16);
    plte.entries[i].green = static_cast<std::uint8_t>(palette[i] >> 8);
    plte.entries[i].blue = static_cast<std::uint8_t>(palette[i]);
  }
  e.check(spng_set_plte(e.ctx.get(), &plte));
  return e.encode(indices, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

}  // namespace tw::platform
