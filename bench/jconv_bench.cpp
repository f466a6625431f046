// The JCONV conversions, each over one large text, in bytes of input per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/cached_input.h"
#include "engine/form_decoder.h"
#include "engine/jconv.h"
#include "engine/result_view.h"
#include "bench/sizes.h"

namespace kaimoji_bench {
namespace {

void DecodeURL(benchmark::State& state) {
  const std::string& input = CachedInput("euc-form", SizeOf(state));
  std::string destination(input.size() + 1, '\0');
  for (auto _ : state) {
    jconv::DecodeURL(input.c_str(), destination.data());
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(DecodeURL)->Apply(Sizes);

void DetectCode(benchmark::State& state) {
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
    jconv::JIS2ShiftJIS(input.data(), input.size(), destination.data());
    benchmark::DoNotOptimize(destination.data());
  }
  CountInput(state, input);
}
BENCHMARK(JIS2ShiftJISLengthForm)->Apply(Sizes);

void EUC2ShiftJIS(benchmark::State& state) {
  const std::string& input = CachedInput("euc-plain", SizeOf(state));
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

// The text the decoder shows for an input: what the "EUC to SJIS" button
// converts. Made once per name and size; a plain text is shown as it is.
class TextView : public jconv::ResultView {
 public:
  void Clear() override { text.clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view appended) override { text.append(appended); }
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
  std::string text;
};

const std::string& DisplayText(const char* name, std::size_t size) {
  static std::map<std::pair<std::string, std::size_t>, std::string> texts;
  std::string& text = texts[{name, size}];
  if (text.empty()) {
    const std::string& input = CachedInput(name, size);
    TextView view;
    jconv::DecodeFormMessage(input, view);
    text = view.text.empty() ? input : view.text;
  }
  return text;
}

// The length form on a display text in pieces of 256 KiB, as kaimoji-decode
// --euc converts it; counted in bytes of display text.
void EUC2ShiftJISDisplayText(benchmark::State& state, const char* input_name) {
  const std::string& text = DisplayText(input_name, SizeOf(state));
  constexpr std::size_t kPiece = std::size_t{256} << 10;
  std::vector<char> destination(kPiece + 1);
  for (auto _ : state) {
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      const std::size_t length = std::min(kPiece, text.size() - at);
      benchmark::DoNotOptimize(jconv::EUC2ShiftJIS(text.data() + at, length, destination.data()));
    }
    benchmark::ClobberMemory();
  }
  CountInput(state, text);
}
BENCHMARK_CAPTURE(EUC2ShiftJISDisplayText, PlainText, "euc-plain")->Apply(Sizes);
BENCHMARK_CAPTURE(EUC2ShiftJISDisplayText, FormText, "euc-form")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
