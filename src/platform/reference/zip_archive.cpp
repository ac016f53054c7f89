/*
 * Reads zip entries through libzip from a private in-memory copy of the archive. The constructor
 * opens the handle, read streams one entry through a callback, and read_all collects such pieces
 * into a string. Successive reads share one running count of inflated bytes, so the object is
 * spent once its bound is used up.
 */
#include "platform/reference/zip_archive.h"

#include <zip.h>

#include <vector>

#include "core/util/user_error.h"

namespace tw::platform {
struct ZipArchive::Impl {
  std::string bytes;  // libzip reads from this copy for the archive's lifetime
  zip_t* zip = nullptr;
  std::int64_t limit = 0;
  // Summed over read calls and not reset: reading the same entry twice counts it twice.
  std::int64_t inflated = 0;
};

std::string zip_bomb_text(std::int64_t limit) {
  return "解压后的内容超过 " + std::to_string(limit >> 20) + " MB，疑似压缩炸弹，已拒绝";
}

ZipArchive::ZipArchive(std::string_view bytes, std::int64_t inflateLimit) : impl_(std::make_unique<Impl>()) {
  impl_->bytes.assign(bytes);
  impl_->limit = inflateLimit;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(impl_->bytes.data(), impl_->bytes.size(), 0, &error);
  if (source) {
    impl_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open hands the source to the zip handle; after a failed one it is still ours to
    // free.
    if (!impl_->zip) zip_source_free(source);
  }
  zip_error_fini(&error);
  if (!impl_->zip) throw UserError("不是有效的压缩包（文件可能已损坏）");
}

ZipArchive::~ZipArchive() {
  // Runs before impl_ is destroyed, so the bytes outlive the handle that reads them.
  if (impl_->zip) zip_discard(impl_->zip);
}

bool ZipArchive::has(const std::string& name) const {
  return zip_name_locate(impl_->zip, name.c_str(), 0) >= 0;
}

void ZipArchive::read(const std::string& name, const std::function<bool(std::string_view)>& piece) {
  const zip_int64_t index = zip_name_locate(impl_->zip, name.c_str(), 0);
  if (index < 0) throw UserError("压缩包里缺少 " + name);
  // An honest size over the bound is refused before inflating; a dishonest one by the count below.
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(impl_->zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
      st.size > zip_uint64_t(impl_->limit - impl_->inflated))
    throw UserError(zip_bomb_text(impl_->limit));
  zip_file_t* file = zip_fopen_index(impl_->zip, zip_uint64_t(index), 0);
  if (!file) throw UserError("压缩包里的 " + name + " 打不开（可能加密或已损坏）");
  std::vector<char> buffer(64 * 1024);
  try {
    for (;;) {
      const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
      if (n < 0) throw UserError("压缩包里的 " + name + " 已损坏");
      if (n == 0) break;
      impl_->inflated += n;
      // Checked before the piece is handed on, so the callback does not receive data past the
      // bound.
      if (impl_->inflated > impl_->limit) throw UserError(zip_bomb_text(impl_->limit));
      if (!piece(std::string_view(buffer.data(), std::size_t(n)))) break;
    }
  } catch (...) {
    // Exceptions thrown by the callback, such as a parse error from pump_xml, pass through here
    // too, and the entry must still be closed.
    zip_fclose(file);
    throw;
  }
  zip_fclose(file);
}

std::optional<std::string> ZipArchive::read_all(const std::string& name) {
  if (!has(name)) return std::nullopt;
  std::string out;
  read(name, [&](std::string_view p) {
    out.append(p);
    return true;
  });
  return out;
}
}  // namespace tw::platform
