#pragma once
// read_reference_file: one attached file's bytes → an image data address or its text.
#include <string>
#include <string_view>

#include "core/assistant/reference_file.h"

namespace tw::platform {
struct ReferenceReadOptions {
  int sheetSeconds = kReferenceSheetSeconds;
  int pdfSeconds = kReferencePdfSeconds;
};

ReferenceFile read_reference_file(std::string_view bytes, std::string_view name, std::string_view mediaType,
                                  std::int64_t size = -1, const ReferenceReadOptions& options = {});

// The messages of a read that passed its deadline (also used when a reading process is killed).
std::string sheet_timeout_text(const std::string& name);
std::string pdf_timeout_text(const std::string& name);
// A file too big to read at all: "{name} 太大了（{size}），上限 40.0 MB。".
std::string reference_too_big_text(const std::string& name, std::int64_t size);
}  // namespace tw::platform
