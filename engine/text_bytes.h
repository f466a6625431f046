// What the conversions of jconv.h share inside the engine: texts as
// unsigned bytes and the bytes that the rules name. Not part of the
// engine's contract: callers use jconv.h.
#pragma once

namespace jconv {

using Byte = unsigned char;

constexpr Byte ESC = 0x1B;
constexpr Byte CR = 0x0D;
constexpr Byte LF = 0x0A;

constexpr bool In(Byte c, Byte low, Byte high) { return c >= low && c <= high; }

inline const Byte* Bytes(const char* text) { return reinterpret_cast<const Byte*>(text); }
inline Byte* Bytes(char* text) { return reinterpret_cast<Byte*>(text); }

}  // namespace jconv
