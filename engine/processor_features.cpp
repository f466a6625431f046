/*
 * Answers each processor question from a function-local static, filled at the first call; builds
 * without GNU x86 support answer false.
 */
#include "engine/processor_features.h"

namespace jconv {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
bool ProcessorHasAvx2() noexcept {
  static const bool has = [] {
    // Callers such as kAvx2 ask during static initialization, when the processor data may not be
    // set up yet.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

bool ProcessorHasAvx2AndBmi2() noexcept {
  // ProcessorHasAvx2 stays on the left: its first call runs __builtin_cpu_init before bmi2 is
  // asked.
  static const bool has = ProcessorHasAvx2() && __builtin_cpu_supports("bmi2") != 0;
  return has;
}
#else
bool ProcessorHasAvx2() noexcept { return false; }
bool ProcessorHasAvx2AndBmi2() noexcept { return false; }
#endif

}  // namespace jconv
