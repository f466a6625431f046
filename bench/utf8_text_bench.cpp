// --to utf-8's conversion alone: the display text of a form message from
// code page 932 to UTF-8 into warm memory, in bytes of display text per
// second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/cached_input.h"
#include "engine/form_decoder.h"
#include "bench/sizes.h"
#include "cli/utf8_text.h"

namespace kaimoji_bench {
namespace {

class TextView : public jconv::ResultView {
 public:
  void Clear() override { text.clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view appended) override { text.append(appended); }
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
  std::string text;
};

void Utf8FromShiftJis(benchmark::State& state, const char* input_name) {
  TextView view;
  jconv::DecodeFormMessage(CachedInput(input_name, SizeOf(state)), view);
  std::string utf8(kaimoji_cli::Utf8Room(view.text.size()), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(kaimoji_cli::Utf8FromShiftJis(view.text, utf8.data()));
  }
  CountInput(state, view.text);
}

BENCHMARK_CAPTURE(Utf8FromShiftJis, EucValues, "euc-form")->Apply(Sizes);
BENCHMARK_CAPTURE(Utf8FromShiftJis, SjisValues, "sjis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(Utf8FromShiftJis, TinyFields, "tiny-fields")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
