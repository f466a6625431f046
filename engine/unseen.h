// Constants that the vector walks read from memory. Not part of the
// engine's contract: callers use jconv.h.
#pragma once

namespace jconv {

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
