// Percent-decoding and DetectCode in one walk over a value, for the form
// message decoder: each byte is decoded, written and classified as it is
// met, instead of decoding the whole value and reading it back. Not part of
// the engine's contract: callers use jconv.h.
#pragma once

#include <array>
#include <cstddef>

#include "engine/jconv.h"
#include "engine/percent_tables.h"
#include "engine/text_bytes.h"

namespace jconv {

struct DecodedValue {
  std::size_t length;  // of the decoded bytes
  int code;            // DetectCode of them, a KanjiCode
};

namespace value_pass {

// DetectCode's verdict followed byte by byte, as far as the bytes keep to
// the steps that decide nothing: a byte below 0x80 other than ESC, which
// every rule passes over, and a pair of bytes in 0xA1..0xDF, which makes the
// verdict 6. Any other byte leaves the verdict to DetectCode itself, run on
// the whole result: its steps up to there would be these same ones. A table
// of states, because the bytes of kanji values come at random.
enum Quiet : Byte {
  kNothing,   // verdict 7 so far, at a character boundary
  kUndecided, // verdict 6 so far, at a character boundary
  kHalfPair,  // the last byte began a pair of 0xA1..0xDF
  kOther,     // a byte outside the quiet steps: DetectCode decides
};

enum ByteClass : Byte { kPassed, kPairByte, kDeciding };

constexpr std::array<Byte, 256> MakeByteClassTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = c < 0x80 && c != ESC ? kPassed : In(static_cast<Byte>(c), 0xA1, 0xDF) ? kPairByte : kDeciding;
  }
  return table;
}

inline constexpr std::array<Byte, 256> kByteClass = MakeByteClassTable();

// The next state, at [state * 4 + class].
inline constexpr std::array<Byte, 16> kNextQuiet = {
    kNothing,   kHalfPair,  kOther, kOther,  // kNothing
    kUndecided, kHalfPair,  kOther, kOther,  // kUndecided
    kOther,     kUndecided, kOther, kOther,  // kHalfPair: a pair ends, or a lone lead
    kOther,     kOther,     kOther, kOther,  // kOther
};

inline Byte NextQuiet(Byte state, Byte c) { return kNextQuiet[state * 4u + kByteClass[c]]; }

// The verdict of the walk's end state; 0 when DetectCode decides. A half
// pair at the end is a lone lead, for DetectCode to judge.
inline int QuietCode(Byte state) { return state == kNothing ? KC_NONE : state == kUndecided ? KC_EUC_OR_SJIS : 0; }

}  // namespace value_pass

// DecodeURL's length form on the `length` bytes at source (no NUL among
// them), byte by byte, and DetectCode's verdict on the result. Writes the
// decoded bytes and a terminator at destination (length + 1 bytes). For
// short values, where a call per step costs more than the step; inline,
// since a call would cost as much as the walk.
inline DecodedValue DecodeAndDetect(const char* source, std::size_t length, char* destination) noexcept {
  using namespace value_pass;
  using url_decoding::EscapedByte;
  using url_decoding::kPlainByte;
  const Byte* s = Bytes(source);
  const Byte* const end = s + length;
  Byte* d = Bytes(destination);
  Byte state = kNothing;
  // While three bytes are left, an escape is whole.
  while (end - s >= 3) {
    const Byte c = *s == '%' ? EscapedByte(s[1], s[2]) : kPlainByte[*s];
    s += *s == '%' ? 3 : 1;
    *d++ = c;
    state = NextQuiet(state, c);
  }
  while (s < end) {  // an escape cut short by the end: what is missing reads as no digit
    const Byte c = *s == '%' ? EscapedByte(end - s > 1 ? s[1] : 0, 0) : kPlainByte[*s];
    s = *s == '%' ? end : s + 1;
    *d++ = c;
    state = NextQuiet(state, c);
  }
  *d = 0;
  const auto decoded = static_cast<std::size_t>(d - Bytes(destination));
  const int code = QuietCode(state);
  return {decoded, code ? code : DetectCode(destination, decoded)};
}

}  // namespace jconv
