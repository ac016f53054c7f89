#pragma once
// The picture of the image test: 16 × 16 pixels of #e02020 as a PNG data address.
#include <optional>
#include <string>

namespace tw::platform {
// "data:image/png;base64,…", or nothing when the picture cannot be made here.
std::optional<std::string> red_probe_data_url();
}  // namespace tw::platform
