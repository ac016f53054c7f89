// Reading reference files as the assistant attaches them: a 300 × 40 workbook saved by an
// office suite (shared strings, styles) and the first 40 pages of a 45-page PDF.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/reference/reference_reader.h"

namespace {
std::string fixture(const char* name) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/platform/fixtures/reference/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_Xlsx300x40(benchmark::State& state) {
  const std::string bytes = fixture("bench-300x40.xlsx");
  for (auto _ : state) {
    auto f = tw::platform::read_reference_file(bytes, "bench-300x40.xlsx", "", -1);
    if (!f.ok) state.SkipWithError(f.error.c_str());
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_Xlsx300x40)->Unit(benchmark::kMillisecond);

void BM_Pdf40Pages(benchmark::State& state) {
  const std::string bytes = fixture("doc-45.pdf");
  for (auto _ : state) {
    auto f = tw::platform::read_reference_file(bytes, "doc-45.pdf", "", -1);
    if (!f.ok) state.SkipWithError(f.error.c_str());
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_Pdf40Pages)->Unit(benchmark::kMillisecond);
}  // namespace
