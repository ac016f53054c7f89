#pragma once
// The build log of a published ROM: one line per fact the user should know, in a fixed order.
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/publish/assembler.h"
#include "core/publish/rom_contents.h"

namespace tw {

std::vector<std::string> build_log(const ProjectDocument& project, const RomContents& contents,
                                   const AssemblyResult& engine, std::size_t rom_size);

}  // namespace tw
