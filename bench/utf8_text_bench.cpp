// --to utf-8's conversion alone: the display text of a form message from
// code page 932 to UTF-8 into warm memory, in bytes of display text per
// second. Beside it, what the pair table's loads cost by vpgatherdd against
// scalar loads on this processor, which decides how the walk takes runs of
// pairs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/cached_input.h"
#include "bench/sizes.h"
#include "cli/cp932_table.h"
#include "cli/utf8_text.h"
#include "cli/utf8_walks.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KAIMOJI_BENCH_GATHER 1
#endif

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

// The kCp932Pairs index of every pair of the display text, in eights.
std::vector<std::uint32_t> PairIndexes(const std::string& text) {
  std::vector<std::uint32_t> indexes;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const std::uint32_t entry = kaimoji_cli::kCp932Bytes[static_cast<unsigned char>(text[i])];
    if (kaimoji_cli::Utf8Length(entry) != 0) continue;
    indexes.push_back(entry + static_cast<unsigned char>(text[i + 1]));
    ++i;
  }
  indexes.resize(indexes.size() / 8 * 8);
  return indexes;
}

// Each entry stored where the walk would put it, eight at a time by eight
// loads and stores; in bytes of display text per second.
void Cp932PairLoads(benchmark::State& state, const char* input_name) {
  const std::string& text = CachedDisplayText(input_name, SizeOf(state));
  const std::vector<std::uint32_t> indexes = PairIndexes(text);
  std::vector<std::uint32_t> entries(indexes.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < indexes.size(); i += 8) {
      for (std::size_t j = 0; j < 8; ++j) entries[i + j] = kaimoji_cli::kCp932Pairs[indexes[i + j]];
    }
    benchmark::DoNotOptimize(entries.data());
    benchmark::ClobberMemory();
  }
  CountInput(state, text);
}

#ifdef KAIMOJI_BENCH_GATHER
__attribute__((target("avx2"))) void GatherAll(const std::vector<std::uint32_t>& indexes,
                                               std::vector<std::uint32_t>& entries) {
  const auto* table = reinterpret_cast<const int*>(kaimoji_cli::kCp932Pairs);
  for (std::size_t i = 0; i < indexes.size(); i += 8) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indexes.data() + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(entries.data() + i), _mm256_i32gather_epi32(table, eight, 4));
  }
}

// The same eight entries by one vpgatherdd and one store.
void Cp932PairGathers(benchmark::State& state, const char* input_name) {
  if (!kaimoji_cli::utf8_walks::VectorWalkAvailable()) {
    state.SkipWithError("no AVX2 on this processor");
    return;
  }
  const std::string& text = CachedDisplayText(input_name, SizeOf(state));
  const std::vector<std::uint32_t> indexes = PairIndexes(text);
  std::vector<std::uint32_t> entries(indexes.size());
  for (auto _ : state) {
    GatherAll(indexes, entries);
    benchmark::DoNotOptimize(entries.data());
    benchmark::ClobberMemory();
  }
  CountInput(state, text);
}

BENCHMARK_CAPTURE(Cp932PairGathers, SjisValues, "sjis-form")->Apply(Sizes);
#endif
BENCHMARK_CAPTURE(Cp932PairLoads, SjisValues, "sjis-form")->Apply(Sizes);

}  // namespace
}  // namespace kaimoji_bench
