// Constant vectors that the vector walks read from memory. Not part of the
// engine's contract: callers use jconv.h.
#pragma once

#include "engine/text_bytes.h"

namespace jconv {

// 32 bytes of a constant vector, as they lie in memory.
struct alignas(32) Lanes {
  Byte bytes[32];
};

// low at the even bytes, high at the odd ones.
constexpr Lanes Repeated(Byte low, Byte high) {
  Lanes lanes{};
  for (int i = 0; i < 32; ++i) lanes.bytes[i] = i % 2 ? high : low;
  return lanes;
}

constexpr Lanes Repeated(Byte c) { return Repeated(c, c); }

// The object t as the compiler must read it from memory: a load folds into
// the instruction that uses it, where GCC 12 would otherwise build a
// constant vector again from a general register at every use, or in every
// call of a walk that takes one window.
template <class T>
const T& Unseen(const T& t) {
  const T* p = &t;
  asm("" : "+r"(p));
  return *p;
}

}  // namespace jconv
