// Run on the emulated processor before the tests there: they mean something
// only where it offers SSE2 but neither AVX2 nor BMI2, so that the walks the
// program chooses at run time are the ones without them.
#include <cstdio>

#include "engine/processor_features.h"

int main() {
  __builtin_cpu_init();
  const struct {
    const char* what;
    bool wanted;
    bool seen;
  } checks[] = {
      {"SSE2", true, __builtin_cpu_supports("sse2") != 0},
      {"AVX2", false, __builtin_cpu_supports("avx2") != 0},
      {"BMI2", false, __builtin_cpu_supports("bmi2") != 0},
      {"the AVX2 walks", false, jconv::ProcessorHasAvx2()},
      {"the AVX2 and BMI2 walks", false, jconv::ProcessorHasAvx2AndBmi2()},
  };
  int status = 0;
  for (const auto& check : checks) {
    std::printf("%s: %s\n", check.what, check.seen ? "yes" : "no");
    if (check.seen != check.wanted) {
      std::fprintf(stderr, "processor_check: %s %s, wanted %s\n", check.what, check.seen ? "present" : "missing",
                   check.wanted ? "present" : "missing");
      status = 1;
    }
  }
  return status;
}
