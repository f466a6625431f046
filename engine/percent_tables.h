// The byte tables of percent-decoding, shared by the plain walk and the
// value pass that decodes and classifies at once. Not part of the engine's
// contract: callers use jconv.h.
#pragma once

#include <array>

namespace jconv::url_decoding {

using Byte = unsigned char;

constexpr bool In(Byte c, Byte low, Byte high) { return c >= low && c <= high; }

// The value of each hexadecimal digit, -1 for every other byte (the
// terminator too). A table, because the digits of percent-encoded kanji are
// random and branches on their ranges mispredict.
constexpr std::array<signed char, 256> MakeHexDigitTable() {
  std::array<signed char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = static_cast<signed char>(In(static_cast<Byte>(c), '0', '9')   ? c - '0'
                                        : In(static_cast<Byte>(c), 'A', 'F') ? c - 'A' + 10
                                        : In(static_cast<Byte>(c), 'a', 'f') ? c - 'a' + 10
                                                                             : -1);
  }
  return table;
}

inline constexpr std::array<signed char, 256> kHexDigit = MakeHexDigitTable();

// The byte that "%" c1 c2 stands for: row kEscapeRow[c1] (the first digit's
// value + 1, or 0 when c1 is no digit), column c2. Two look-ups per escape
// instead of arithmetic and branches.
constexpr std::array<Byte, 256> MakeEscapeRowTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<Byte>(kHexDigit[c] + 1);
  return table;
}

constexpr std::array<Byte, 17 * 256> MakeEscapedByteTable() {
  std::array<Byte, 17 * 256> table{};
  for (int row = 0; row < 17; ++row) {
    for (int c2 = 0; c2 < 256; ++c2) {
      const int first = row - 1;
      const int second = kHexDigit[c2];
      const int value = first < 0 ? 0 : second < 0 ? first : first * 16 + second;
      table[row * 256 + c2] = value == 0 ? ' ' : static_cast<Byte>(value);
    }
  }
  return table;
}

inline constexpr std::array<Byte, 256> kEscapeRow = MakeEscapeRowTable();
inline constexpr std::array<Byte, 17 * 256> kEscapedByte = MakeEscapedByteTable();

// Every byte as itself, except "+" as a space.
constexpr std::array<Byte, 256> MakePlainByteTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c == '+' ? ' ' : static_cast<Byte>(c);
  return table;
}

inline constexpr std::array<Byte, 256> kPlainByte = MakePlainByteTable();

inline Byte EscapedByte(Byte c1, Byte c2) { return kEscapedByte[kEscapeRow[c1] * 256u + c2]; }

}  // namespace jconv::url_decoding
