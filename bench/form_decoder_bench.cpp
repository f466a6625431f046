// The form message decoder over whole messages, in bytes of message per
// second: with the window's kind of view, which keeps the display text, and
// with a bulk view that hands its text on in pieces as kaimoji-decode does
// (here to nowhere).
#include <benchmark/benchmark.h>

#include <memory_resource>
#include <optional>
#include <string>
#include <vector>

#include "bench/cached_input.h"
#include "engine/bulk_result_view.h"
#include "engine/form_decoder.h"
#include "bench/sizes.h"
#include "bench/text_view.h"

namespace kaimoji_bench {
namespace {

// Takes each block in place and drops the text every 256 KiB, as
// kaimoji-decode's view does when it writes a piece to /dev/null.
class PieceView : public jconv::BulkResultView {
 public:
  void Clear() override {
    end_ = piece_.data();
    limit_ = end_ + piece_.size();
  }
  void SetRedraw(bool) override {}
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
  std::size_t written = 0;

 private:
  char* MakeRoom(std::size_t size) override {
    written += static_cast<std::size_t>(end_ - piece_.data());
    if (piece_.size() < size) piece_.resize(size);
    end_ = piece_.data();
    limit_ = end_ + piece_.size();
    return end_;
  }
  std::vector<char> piece_ = std::vector<char>(std::size_t{256} << 10);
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
  TextView view;
  WarmArena arena(4 * input.size() + 4096);
  // One run first, so the view's text has its full size before the timing.
  jconv::DecodeFormMessage(input, view, &arena.Fresh());
  for (auto _ : state) {
    jconv::DecodeFormMessage(input, view, &arena.Fresh());
    benchmark::DoNotOptimize(view.text.data());
  }
  CountInput(state, input);
}

void DecodeInPieces(benchmark::State& state, const char* input_name) {
  const std::string& input = CachedInput(input_name, SizeOf(state));
  PieceView view;
  WarmArena arena(4 * input.size() + 4096);
  for (auto _ : state) {
    jconv::DecodeFormMessage(input, view, &arena.Fresh());
    benchmark::DoNotOptimize(view.written);
  }
  CountInput(state, input);
}

BENCHMARK_CAPTURE(DecodeInPieces, EucValues, "euc-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeInPieces, SjisValues, "sjis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeInPieces, JisValues, "jis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeInPieces, TinyFields, "tiny-fields")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, EucValues, "euc-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, SjisValues, "sjis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, JisValues, "jis-form")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, TinyFields, "tiny-fields")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, MailLinesFirst, "mail-lines")->Apply(Sizes);
BENCHMARK_CAPTURE(DecodeFormMessage, OneJisValue, "one-jis-value")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
