// The loop of the length form of EUC2ShiftJIS where its 32-byte windows do not serve.
// Not part of the engine's contract: callers use jconv.h.
#pragma once

#include <cstddef>

#include "engine/text_bytes.h"

namespace jconv {

// Converts the `length` bytes at s to d: where a vector run applies it takes
// many bytes at once, otherwise one step of the text form's rules. The
// conversion provides, for the `left` bytes from `at`:
//   std::size_t Run(const Byte* at, std::size_t left, Byte* d): the bytes a
//     run converted to d, 0 when none applies here;
//   std::size_t Step(const Byte* at, std::size_t left, Byte*& d): one step,
//     which writes at d and moves it on; returns the bytes it took (left or
//     more ends the loop).
// Returns where the result ends.
template <class Conversion>
Byte* ConvertLengthForm(const Byte* s, std::size_t length, Byte* d, Conversion& conversion) {
  std::size_t i = 0;
  while (i < length) {
    if (const std::size_t done = conversion.Run(s + i, length - i, d)) {
      d += done;
      i += done;
      continue;
    }
    i += conversion.Step(s + i, length - i, d);
  }
  return d;
}

}  // namespace jconv
