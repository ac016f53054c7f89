// Assembling a 4000-line program full of forward branches (ours, in process) against ca65 + ld65
// on the same program run as whole processes; and encoding a 256 x 128 scene map.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/publish/assembler.h"
#include "core/publish/scene_map_encoder.h"
#include "core/publish/tile_animations.h"

// POSIX leaves this declaration to the program; spawn_wait passes it on so the tools inherit our
// environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// The three lists run in parallel: index i is the same program line in our syntax, in ca65's, and
// in ca65's with the branch written out long.
struct Program {
  std::vector<std::string> ours, ca65, ca65_long;  // ca65_long non-empty for branches
  std::string our_text() const {
    std::string s;
    for (const auto& l : ours) s += l + "\n";
    return s;
  }
  // longs needs an entry for every program line. Two header lines come first, so program line i
  // stands on line i + 3 of the text; the range-error loop below relies on this.
  std::string ca65_text(const std::vector<bool>& longs) const {
    std::string s = ".setcpu \"6502\"\n.org $8000\n";
    for (std::size_t i = 0; i < ca65.size(); ++i) s += (longs[i] ? ca65_long[i] : ca65[i]) + "\n";
    return s;
  }
};

// 4000 lines, every third one a conditional branch to a label 2..90 lines ahead.
Program forward_branch_program() {
  // The seed is fixed and the generator's sequence is set by the C++ standard, so every call
  // returns the same program and both benchmarks assemble the same lines.
  std::mt19937 rng(4000);
  Program p;
  const int n = 4000;
  const char* branches[] = {"beq", "bne", "bcc", "bcs", "bmi", "bpl"};
  // Opcodes of the opposite conditions, in the order of branches: beq is paired with the opcode of
  // bne, and so on. The two arrays must stay in step.
  const int inverse[] = {0xD0, 0xF0, 0xB0, 0x90, 0x10, 0x30};
  for (int i = 0; i < n; ++i) {
    std::string label = "L" + std::to_string(i) + ": ";
    std::string ours, ca, ca_long;
    // The second test keeps a target two lines ahead inside the program: 3996 is the last branch,
    // while 3999 becomes an ordinary line.
    if (i % 3 == 0 && i + 2 < n) {
      int k = static_cast<int>(rng() % 6);
      // The distance is 2 + 0..88 lines, cut off at the last label, L3999.
      int target = std::min(n - 1, i + 2 + static_cast<int>(rng() % 89));
      std::string t = "L" + std::to_string(target);
      ours = std::string(branches[k]) + " " + t;
      ca = ours;
      char hex[8];
      std::snprintf(hex, sizeof hex, "$%02X", inverse[k]);
      // The opposite branch skips 3 bytes, exactly the absolute jump ($4C, low byte, high byte)
      // after it. That makes 5 bytes instead of 2, still on one source line, so line numbers in
      // ca65's messages do not shift.
      ca_long = label + ".byte " + hex + ", $03, $4C, <(" + t + "), >(" + t + ")";
    } else {
      switch (rng() % 5) {
        case 0:
          ours = ca = "lda #$12";
          break;
        case 1:
          ours = "sta $0200,x";
          // The a: prefix here and z: below pin the operand size, so that ca65 picks the same
          // encoding as is expected of our assembler.
          ca = "sta a:$0200,x";
          break;
        case 2:
          ours = "inc $10";
          ca = "inc z:$10";
          break;
        case 3: {
          // Calls may go backward or forward; with an absolute address their length does not
          // depend on the distance.
          std::string t = "L" + std::to_string(rng() % n);
          ours = "jsr " + t;
          ca = ours;
          break;
        }
        default:
          ours = ".db 1, 2, 3";
          ca = ".byte 1, 2, 3";
          break;
      }
    }
    p.ours.push_back(label + ours);
    p.ca65.push_back(label + ca);
    // Pushed for ordinary lines too, as an empty string, to keep the indices aligned. A long
    // branch already carries its label.
    p.ca65_long.push_back(ca_long);
  }
  return p;
}

// Returns the tool's exit code, or -1 when it could not be started or did not exit normally.
int spawn_wait(const std::vector<std::string>& argv, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open above: error output is joined to descriptor 1 after that already points
  // at the log, so ca65's messages land there.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which outlive the call; the list must end with a null
  // pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives an empty string when the file cannot be opened.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_AssembleForwardBranches(benchmark::State& state) {
  const std::string text = forward_branch_program().our_text();
  std::size_t bytes = 0;
  for (auto _ : state) {
    tw::AssemblyResult r = tw::assemble(text);
    bytes = r.bytes.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AssembleForwardBranches)->Unit(benchmark::kMillisecond);

// ca65 + ld65 as two whole processes per iteration on the same program (its long branches
// already written out, found beforehand from ca65's own range errors).
void BM_Ca65Ld65Processes(benchmark::State& state) {
  Program p = forward_branch_program();
  // The process id in the name keeps two runs at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("tw-bench-ca65-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string src = (dir / "prog.s").string(), obj = (dir / "prog.o").string(),
                    bin = (dir / "prog.bin").string(), cfg = (dir / "flat.cfg").string(),
                    log = (dir / "log.txt").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before a tool
  // reads it.
  std::ofstream(cfg) << "MEMORY { ALL: start = $0000, size = $10000, fill = no, file = %O; }\n"
                        "SEGMENTS { CODE: load = ALL, type = rw; }\n";
  std::vector<bool> longs(p.ca65.size(), false);
  // Starts with every branch short. Each long form adds 3 bytes and can push other branches out of
  // range, so assembling is repeated until ca65 accepts the text. Marks are only ever added.
  for (int round = 0; round < 200; ++round) {
    std::ofstream(src) << p.ca65_text(longs);
    if (spawn_wait({"ca65", "-o", obj, src}, log) == 0) break;
    std::string out = slurp(log);
    static const std::regex range(R"(\((\d+)\): Error: Range error)");
    int marked = 0;
    for (std::sregex_iterator it(out.begin(), out.end(), range), end; it != end; ++it) {
      longs[static_cast<std::size_t>(std::stoi((*it)[1]) - 3)] = true;
      ++marked;
    }
    // A failure without a single range error has another cause, which more rounds would not cure.
    if (marked == 0) {
      state.SkipWithError("ca65 failed");
      return;
    }
  }
  spawn_wait({"ld65", "-C", cfg, "-o", bin, obj}, log);
  std::string ref = slurp(bin);
  tw::AssemblyResult ours = tw::assemble(p.our_text());
  // Timing starts only if both assemblers give identical bytes; otherwise the two figures would
  // not describe the same work.
  if (ref != std::string(ours.bytes.begin(), ours.bytes.end())) {
    state.SkipWithError("ca65 and our bytes differ");
    return;
  }
  for (auto _ : state) {
    // Both tools start afresh each time, so process start and file access are part of the figure.
    if (spawn_wait({"ca65", "-o", obj, src}, log) != 0 ||
        spawn_wait({"ld65", "-C", cfg, "-o", bin, obj}, log) != 0) {
      state.SkipWithError("tool failed");
      break;
    }
  }
  int long_count = 0;
  for (bool l : longs) long_count += l;
  state.counters["long_branches"] = long_count;
  fs::remove_all(dir);
}
BENCHMARK(BM_Ca65Ld65Processes)->Unit(benchmark::kMillisecond);

void BM_EncodeSceneMap256x128(benchmark::State& state) {
  tw::ProjectDocument doc;
  for (int i = 0; i < 40; ++i) {
    tw::ImageRecord img;
    img.id = "img_" + std::to_string(i);
    img.pal = i % 4;
    img.solid = i % 3 == 0;
    img.pixels = tw::PixelGrid(8, "12312312");
    doc.assets.images.emplace_back(img);
  }
  tw::AnimationRecord water;
  water.id = "an_water";
  // Frames refer to images by id, and the id an_water is what the map cells below use to place the
  // animation.
  water.frames = {"img_1", "img_2"};
  doc.assets.animations.emplace_back(water);
  tw::SceneRecord scene;
  scene.cols = 256;
  scene.rows = 128;
  scene.tiles = tw::TileGrid(256, 128, "img_0");
  std::mt19937 rng(256);
  // About a third of the cells are overwritten, roughly one in 20 of those with water and the
  // others with a random image; the rest stay img_0.
  for (int r = 0; r < 128; ++r)
    for (int c = 0; c < 256; ++c)
      if (rng() % 3 == 0)
        scene.tiles.set(c, r, rng() % 20 == 0 ? "an_water" : "img_" + std::to_string(rng() % 40));
  // Encoded once outside the loop, because the map encoder takes the animation tiles as input and
  // only the map is being timed.
  tw::TileAnimations anims = tw::encode_tile_animations(doc, doc.assets.images);
  for (auto _ : state) {
    tw::SceneMapData m = tw::encode_scene_map(doc, doc.assets.images, scene, anims.tiles);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_EncodeSceneMap256x128)->Unit(benchmark::kMillisecond);

}  // namespace
