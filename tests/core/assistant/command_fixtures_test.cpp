// Every folder under commands/ is one case: a new project (project.txt may set mode, size,
// players), script.txt and the expected output. Each line runs as one script like a "/" message
// (";" separates commands within it); lines starting with "@" drive the pretend editor:
//   @open N      open scene N (1-based) in the editor, leaving activeSceneId alone
//   @json PTR    print that part of the saved file (a JSON pointer)
//   @stacks      print the sizes of the undo and redo stacks
// After each script the output holds its lines and "= ok" or "= 失败". New ids show as prefix_*.
// TW_UPDATE_FIXTURES=1 rewrites expected.txt from the actual output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "command_harness.h"
#include "core/assistant/command_table.h"
#include "core/assistant/command_text.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
namespace fs = std::filesystem;
constexpr std::int64_t kClockMs = 1767139200123;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<fs::path> cases() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(fs::path(TW_TEST_DATA) / "core/assistant/commands"))
    if (entry.is_directory()) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

class CommandFixture : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override { set_app_clock(&clock_); }
  void TearDown() override { set_app_clock(nullptr); }

  test::CommandHarness open_case(const fs::path& dir) {
    CreateOptions options;
    options.name = "测试工程";
    for (const auto& line : lines_of(read_file(dir / "project.txt"))) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "mode") options.mode = value;
      if (key == "size") options.size = value;
      if (key == "players") options.players = std::stoi(value);
    }
    test::CommandHarness h;
    h.doc = create_project(options);
    h.open_scene = h.doc.scenes.front()->id;
    return h;
  }

  FixedClock clock_{kClockMs};
};

// Where two long texts first differ, with a few lines of context (or empty when equal).
std::string first_difference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  const auto la = lines_of(a), lb = lines_of(b);
  std::size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
  std::string out = "line " + std::to_string(i + 1) + ":\n";
  for (std::size_t k = i >= 3 ? i - 3 : 0; k < i + 3; ++k)
    out += "  " + (k < la.size() ? la[k] : "<end>") + "   |   " + (k < lb.size() ? lb[k] : "<end>") + "\n";
  return out;
}

// The new ids of this run read as prefix_*, whatever the process counter had reached.
std::string hide_new_ids(const std::string& text) {
  static const std::regex id("_" + js::to_base36(std::uint64_t(kClockMs)) + "[0-9a-z]+");
  return std::regex_replace(text, id, "_*");
}

std::string run_case(test::CommandHarness& h, const fs::path& dir) {
  std::string out;
  CommandContext ctx = h.context();
  std::string chunk;
  auto flush = [&] {
    if (chunk.empty()) return;
    const CommandResult r = run_script(chunk, ctx);
    for (const auto& l : r.lines) out += l + "\n";
    out += r.ok ? "= ok\n" : "= 失败\n";
    chunk.clear();
  };
  for (const auto& line : lines_of(read_file(dir / "script.txt"))) {
    if (line.rfind("@", 0) != 0) {
      chunk = line;
      flush();
      continue;
    }
    const std::string arg = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
    if (line.rfind("@open", 0) == 0) {
      h.open_scene = h.doc.scenes.at(std::size_t(std::stoi(arg) - 1))->id;
    } else if (line.rfind("@json", 0) == 0) {
      const Json saved = Json::parse(serialize_project(h.doc));
      const Json::json_pointer ptr(arg);
      out += arg + " = " + (saved.contains(ptr) ? saved.at(ptr).dump() : "（无）") + "\n";
    } else if (line == "@stacks") {
      out += "撤销 " + std::to_string(h.history.undo_size()) + " · 重做 " +
             std::to_string(h.history.redo_size()) + "\n";
    }
  }
  flush();
  return hide_new_ids(out);
}

TEST_P(CommandFixture, OutputMatches) {
  const fs::path dir = GetParam();
  test::CommandHarness h = open_case(dir);
  const std::string actual = run_case(h, dir);
  if (std::getenv("TW_UPDATE_FIXTURES")) {
    std::ofstream(dir / "expected.txt", std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(read_file(dir / "expected.txt"), actual);
}

// Line by line over every case: a refusal changes nothing (document and both stacks), a change is
// exactly one undo step that restores the document byte for byte and redoes it, and the result
// saves, loads and saves again to the same text.
TEST_P(CommandFixture, OneUndoStepPerCommand) {
  const fs::path dir = GetParam();
  test::CommandHarness h = open_case(dir);
  CommandContext ctx = h.context();
  for (const auto& line : lines_of(read_file(dir / "script.txt"))) {
    if (line.rfind("@open", 0) == 0)
      h.open_scene = h.doc.scenes.at(std::size_t(std::stoi(line.substr(6)) - 1))->id;
    if (line.rfind("@", 0) == 0) continue;
    for (const auto& piece : split_script(line)) {
      const auto tokens = tokenize_command(piece);
      if (!tokens.empty() && (tokens[0] == "undo" || tokens[0] == "redo")) {
        run_command(piece, ctx);
        continue;
      }
      const std::string before = serialize_project(h.doc);
      const std::size_t undo = h.history.undo_size(), redo = h.history.redo_size();
      const CommandResult r = run_command(piece, ctx);
      const std::string after = serialize_project(h.doc);
      if (!r.ok) {
        EXPECT_EQ("", first_difference(before, after)) << piece;
        EXPECT_EQ(undo, h.history.undo_size()) << piece;
        EXPECT_EQ(redo, h.history.redo_size()) << piece;
        continue;
      }
      if (before == after) {
        EXPECT_EQ(undo, h.history.undo_size()) << piece;
        continue;
      }
      ASSERT_EQ(std::min<std::size_t>(undo + 1, UndoHistory::kLimit), h.history.undo_size()) << piece;
      EXPECT_EQ(0u, h.history.redo_size()) << piece;
      h.doc = *h.history.undo(h.doc);
      EXPECT_EQ("", first_difference(before, serialize_project(h.doc))) << piece;
      h.doc = *h.history.redo(h.doc);
      EXPECT_EQ("", first_difference(after, serialize_project(h.doc))) << piece;
    }
  }
  const std::string loaded = serialize_project(load_project(serialize_project(h.doc)));
  EXPECT_EQ("", first_difference(loaded, serialize_project(load_project(loaded))));
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandFixture, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.filename().string(); });
}  // namespace
}  // namespace tw
