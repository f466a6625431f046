// The JCONV conversions, each over one large text, in bytes of input per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/cached_input.h"
#include "engine/jconv.h"
#include "bench/sizes.h"

namespace kaimoji_bench {
namespace {

void DecodeURL(benchmark::State& state) {
  // Fetched before the loop, so the building of the text stays out of the timing.
  const std::string& input = CachedInput("euc-form", SizeOf(state));
  // An escape such as %B0 shrinks from three bytes to one, so the input's size is room enough,
  // with one byte more for a closing NUL.
  std::string destination(input.size() + 1, '\0');
  for (auto _ : state) {
    jconv::DecodeURL(input.c_str(), destination.data());
    // Lets the buffer's address escape, so the compiler has to keep the writes into it.
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(DecodeURL)->Apply(Sizes);

void DetectCode(benchmark::State& state) {
  // CountInput counts the whole text, so the rate holds only for an input that is read to its end.
  const std::string& input = CachedInput("undecided", SizeOf(state));
  for (auto _ : state) benchmark::DoNotOptimize(jconv::DetectCode(input.c_str()));
  CountInput(state, input);
}
BENCHMARK(DetectCode)->Apply(Sizes);

void JIS2ShiftJIS(benchmark::State& state) {
  const std::string& input = CachedInput("jis-plain", SizeOf(state));
  std::string source(input.size() + 1, '\0');
  std::string destination(input.size() + 1, '\0');
  for (auto _ : state) {
    state.PauseTiming();  // the conversion changes its source
    // Every iteration needs a fresh source; the extra byte copied is the NUL that c_str()
    // guarantees, which ends the text for a call given no length.
    std::memcpy(source.data(), input.c_str(), input.size() + 1);
    state.ResumeTiming();
    jconv::JIS2ShiftJIS(source.data(), destination.data());
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(JIS2ShiftJIS)->Apply(Sizes);

// The length form, which leaves its source alone: the decoder's road.
void JIS2ShiftJISLengthForm(benchmark::State& state) {
  const std::string& input = CachedInput("jis-plain", SizeOf(state));
  std::string destination(input.size() + 1, '\0');
  for (auto _ : state) {
    // With the source unchanged there is nothing to copy back and no paused clock; the text is the
    // one JIS2ShiftJIS takes, so the two rates compare directly.
    jconv::JIS2ShiftJIS(input.data(), input.size(), destination.data());
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(JIS2ShiftJISLengthForm)->Apply(Sizes);

void EUC2ShiftJIS(benchmark::State& state) {
  const std::string& input = CachedInput("euc-plain", SizeOf(state));
  // A two-byte kanji of EUC-JP takes two bytes in Shift JIS as well.
  std::string destination(input.size() + 1, '\0');
  for (auto _ : state) {
    jconv::EUC2ShiftJIS(input.c_str(), destination.data());
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(EUC2ShiftJIS)->Apply(Sizes);

void EUC2ShiftJISLengthForm(benchmark::State& state) {
  const std::string& input = CachedInput("euc-plain", SizeOf(state));
  std::string destination(input.size() + 1, '\0');
  for (auto _ : state) {
    jconv::EUC2ShiftJIS(input.data(), input.size(), destination.data());
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(EUC2ShiftJISLengthForm)->Apply(Sizes);

// The length form on a display text in pieces of 256 KiB, as kaimoji-decode
// --euc converts it; counted in bytes of display text.
void EUC2ShiftJISDisplayText(benchmark::State& state, const char* input_name) {
  const std::string& text = CachedDisplayText(input_name, SizeOf(state));
  constexpr std::size_t kPiece = std::size_t{256} << 10;
  std::vector<char> destination(kPiece + 1);
  for (auto _ : state) {
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      // The last piece takes what is left: 600,000 bytes go as 262,144, 262,144 and 75,712.
      const std::size_t length = std::min(kPiece, text.size() - at);
      benchmark::DoNotOptimize(jconv::EUC2ShiftJIS(text.data() + at, length, destination.data()));
    }
    // Each piece overwrites the one before in the same buffer; this makes the compiler treat those
    // writes as seen.
    benchmark::ClobberMemory();
  }
  // The size asked for is that of the raw input; a form's display text is shorter once its escapes
  // are decoded, so the text itself is counted.
  CountInput(state, text);
}
BENCHMARK_CAPTURE(EUC2ShiftJISDisplayText, PlainText, "euc-plain")->Apply(Sizes);
BENCHMARK_CAPTURE(EUC2ShiftJISDisplayText, FormText, "euc-form")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
