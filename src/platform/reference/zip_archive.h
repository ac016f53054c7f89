#pragma once
// A zip archive held in memory (xlsx, ods), read entry by entry in pieces. Every byte inflated
// counts against one bound for the whole archive, so a small file that inflates to gigabytes
// (a zip bomb) is refused instead of filling memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw::platform {
inline constexpr std::int64_t kZipInflateLimit = std::int64_t(64) << 20;

class ZipArchive {
 public:
  // Throws UserError "不是有效的压缩包（文件可能已损坏）".
  ZipArchive(std::string_view bytes, std::int64_t inflateLimit = kZipInflateLimit);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool has(const std::string& name) const;
  // Reads an entry in pieces of at most 64 KB; piece returns false to stop early. Throws
  // UserError when the entry cannot be read or the archive's bound is passed.
  void read(const std::string& name, const std::function<bool(std::string_view piece)>& piece);
  // The whole entry (nullopt when absent).
  std::optional<std::string> read_all(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The message when the bound is passed.
std::string zip_bomb_text(std::int64_t limit);
}  // namespace tw::platform
