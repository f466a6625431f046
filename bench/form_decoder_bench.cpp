// The form message decoder over whole messages, with a view that keeps the
// display text as kaimoji-decode does, in bytes of message per second.
#include <benchmark/benchmark.h>

#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "cached_input.h"
#include "form_decoder.h"
#include "sizes.h"

namespace kaimoji_bench {
namespace {

class StringView : public jconv::ResultView {
 public:
  void Clear() override { text.clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view appended) override { text.append(appended); }
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
  std::string text;
};

// Work memory that stays mapped from run to run, as a long-lived heap does,
// so the timing shows the decoder and not the kernel's page faults.
class WarmArena {
 public:
  explicit WarmArena(std::size_t size) : block_(size) {}
  std::pmr::monotonic_buffer_resource& Fresh() {
    arena_.emplace(block_.data(), block_.size(), std::pmr::null_memory_resource());
    return *arena_;
  }

 private:
  std::vector<char> block_;
  std::optional<std::pmr::monotonic_buffer_resource> arena_;
};

void DecodeFormMessage(benchmark::State& state, const char* input_name) {
  const std::string& input = CachedInput(input_name, SizeOf(state));
  StringView view;
  WarmArena arena(4 * input.size() + 4096);
  // One run first, so the view's text has its full size before the timing.
  jconv::DecodeFormMessage(input, view, &arena.Fresh());
  for (auto _ : state) {
    jconv::DecodeFormMessage(input, view, &arena.Fresh());
    benchmark::DoNotOptimize(view.text.data());
  }
  CountInput(state, input);
}

BENCHMARK_CAPTURE(DecodeFormMessage, EucValues, "euc-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, SjisValues, "sjis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, JisValues, "jis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, TinyFields, "tiny-fields")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, MailLinesFirst, "mail-lines")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, OneJisValue, "one-jis-value")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
