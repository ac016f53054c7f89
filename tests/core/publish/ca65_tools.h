#pragma once
// Runs the cc65 tool chain (ca65 + ld65) on a source text in a temporary folder, for
// comparing our assembler's output with a second assembler.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::testing_ca65 {

struct ToolRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Spawns program (looked up on PATH) with args, without a shell; waits for it.
ToolRun run_tool(const std::vector<std::string>& argv, const std::string& workdir);

// A fresh temporary folder, removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Ca65Result {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  std::vector<int> range_error_lines;  // 1-based source lines with branch range errors
  std::string log;
};

// Assembles source (absolute code; the caller starts it with .org) and links it flat.
Ca65Result ca65_assemble(const TempDir& dir, const std::string& source);

bool ca65_available();

}  // namespace tw::testing_ca65
