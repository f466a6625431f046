// The input sizes of every benchmark, and the rate in bytes of input per
// second: equal rates across the sizes show linear time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace kaimoji_bench {

constexpr long kMiB = 1 << 20;

inline void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1 * kMiB)->Arg(8 * kMiB)->Arg(64 * kMiB)->Unit(benchmark::kMillisecond);
}

inline std::size_t SizeOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

inline void CountInput(benchmark::State& state, const std::string& input) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.size()));
}

}  // namespace kaimoji_bench
