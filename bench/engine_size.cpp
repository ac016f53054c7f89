// The engine program's code size in its largest layouts: it must fit the 8192 bytes at
// $8000-$9FFF in every layout a build accepts. Prints, for each extreme map size, the largest
// layout (every routine on, every combination of the choices that pick between routines) with
// its bytes and the room left, then the largest of a random search over legal layouts.
//
//   build/bin/bench_engine_size                 the table
//   build/bin/bench_engine_size --all           every layout, not only each size's largest
//   build/bin/bench_engine_size --routines      the largest layout's routines and tables by size
//   build/bin/bench_engine_size --random N      N random layouts (default 3000)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../tests/core/publish/engine_layouts.h"
#include "core/publish/assembler.h"
#include "core/publish/generate_engine.h"

namespace {

using namespace tw;

constexpr int kCodeLimit = 8192;

int code_size(const EngineParams& p) {
  return static_cast<int>(assemble(generate_engine(p)).bytes.size());
}

// Routines (labels called, jumped to from the frame loop, or that open a table) and their
// sizes up to the next one.
void print_routines(const EngineParams& p) {
  const std::string text = generate_engine(p);
  const AssemblyResult r = assemble(text);
  std::set<std::string> starts = {"reset", "nmi", "irq", "main"};
  std::istringstream in(text);
  std::string prev_label;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  jsr ", 0) == 0 || line.rfind("  jmp ", 0) == 0) {
      std::string target = line.substr(6);
      target = target.substr(0, target.find_first_of(" ;"));
      if (line[3] == 's') starts.insert(target);
    }
    if (!line.empty() && line[0] != ' ' && line[0] != ';' && line.back() == ':') {
      prev_label = line.substr(0, line.size() - 1);
    } else if (!prev_label.empty() && line.rfind("  .db", 0) == 0) {
      starts.insert(prev_label);
      prev_label.clear();
    } else if (!line.empty() && line[0] == ' ') {
      prev_label.clear();
    }
  }
  std::vector<std::pair<int, std::string>> at;
  for (const std::string& name : starts) {
    auto it = r.symbols.find(name);
    if (it != r.symbols.end() && it->second >= 0x8000 &&
        it->second < 0x8000 + static_cast<int>(r.bytes.size()))
      at.push_back({it->second, name});
  }
  std::sort(at.begin(), at.end());
  std::vector<std::pair<int, std::string>> sizes;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const int end = i + 1 < at.size() ? at[i + 1].first : 0x8000 + static_cast<int>(r.bytes.size());
    sizes.push_back({end - at[i].first, at[i].second});
  }
  std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("\nroutines and tables of the largest layout, by size (bytes):\n");
  for (const auto& [bytes, name] : sizes) std::printf("  %5d  %s\n", bytes, name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool all = false, routines = false;
  int random_count = 3000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all") all = true;
    if (a == "--routines") routines = true;
    if (a == "--random" && i + 1 < argc) random_count = std::atoi(argv[++i]);
  }
  std::printf("engine code size, limit %d bytes ($8000-$9FFF)\n\n", kCodeLimit);
  std::printf("%-9s %6s %6s  %s\n", "size", "bytes", "room", "largest layout");
  std::map<std::string, std::pair<int, std::string>> largest;  // size -> (bytes, layout)
  std::vector<std::string> order;
  int top = 0;
  EngineParams top_params;
  for (const auto& l : engine_layouts::extreme_layouts()) {
    const int bytes = code_size(l.params);
    const std::string size = l.name.substr(0, l.name.find(' '));
    if (!largest.count(size)) order.push_back(size);
    auto& best = largest[size];
    if (bytes > best.first) best = {bytes, l.name};
    if (all) std::printf("  %6d %6d  %s\n", bytes, kCodeLimit - bytes, l.name.c_str());
    if (bytes > top) {
      top = bytes;
      top_params = l.params;
    }
  }
  if (all) std::printf("\n");
  for (const std::string& size : order) {
    const auto& [bytes, name] = largest[size];
    std::printf("%-9s %6d %6d  %s\n", size.c_str(), bytes, kCodeLimit - bytes,
                name.substr(name.find(' ') + 1).c_str());
  }
  std::mt19937 rng(1);
  int random_top = 0;
  std::string random_name;
  for (int i = 0; i < random_count; ++i) {
    const EngineParams p = engine_layouts::random_full_layout(rng);
    const int bytes = code_size(p);
    if (bytes > random_top) {
      random_top = bytes;
      random_name = std::to_string(p.cols) + "x" + std::to_string(p.rows) + " " + p.mode;
    }
  }
  std::printf("\nlargest of all: %d bytes, %d left\n", top, kCodeLimit - top);
  std::printf("random legal layouts (%d, seed 1): largest %d bytes, %d left (%s)\n", random_count, random_top,
              kCodeLimit - random_top, random_name.c_str());
  if (routines) print_routines(top_params);
  return top > kCodeLimit || random_top > kCodeLimit ? 1 : 0;
}
