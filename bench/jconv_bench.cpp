// The JCONV conversions, each over one large text, in bytes of input per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/cached_input.h"
#include "engine/jconv.h"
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

}  // namespace
}  // namespace kaimoji_bench
