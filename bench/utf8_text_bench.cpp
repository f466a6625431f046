// --to utf-8's conversion alone: the display text of a form message from
// code page 932 to UTF-8 into warm memory, in bytes of display text per
// second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/cached_input.h"
#include "bench/sizes.h"
#include "cli/utf8_text.h"

namespace kaimoji_bench {
namespace {

void Utf8FromShiftJis(benchmark::State& state, const char* input_name) {
  const std::string& text = CachedDisplayText(input_name, SizeOf(state));
  std::string utf8(kaimoji_cli::Utf8Room(text.size()), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(kaimoji_cli::Utf8FromShiftJis(text, utf8.data()));
  }
  CountInput(state, text);
}

BENCHMARK_CAPTURE(Utf8FromShiftJis, EucValues, "euc-form")->Apply(Sizes);
BENCHMARK_CAPTURE(Utf8FromShiftJis, SjisValues, "sjis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(Utf8FromShiftJis, TinyFields, "tiny-fields")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
