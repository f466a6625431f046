// What the processor running the program offers beyond what the build may
// assume: the AVX2 walks are chosen at run time, so that one build serves
// every x86-64 processor. Not part of the engine's contract (callers use
// jconv.h); the command line's own vector walks ask it too.
#pragma once

namespace jconv {

// Each asked of the processor once, at its first call; false where the
// build is not for x86.
bool ProcessorHasAvx2() noexcept;
bool ProcessorHasAvx2AndBmi2() noexcept;

}  // namespace jconv
