// Percent-decoding and DetectCode in one walk over a value, for the form
// message decoder: each byte is decoded, written and classified as it is
// met, instead of decoding the whole value and reading it back. Not part of
// the engine's contract: callers use jconv.h.
#pragma once

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/jconv.h"
#include "engine/percent_tables.h"
#include "engine/text_bytes.h"

namespace jconv {

struct DecodedValue {
  std::size_t length;  // of the decoded bytes
  int code;            // DetectCode of them, a KanjiCode
};

namespace value_pass {

// The part a byte plays in the steps of DetectCode that decide nothing:
// kQuiet for a byte below 0x80 other than ESC, which every rule passes over;
// kPairByte for 0xA1..0xDF, two of which make the verdict 6; kDeciding for
// every other byte, which leaves the verdict to DetectCode.
enum Role : unsigned { kQuiet = 0, kPairByte = 1, kDeciding = 2 };

constexpr std::array<Byte, 256> MakeRoleTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<Byte>(c);
    table[c] = static_cast<Byte>(In(b, 0xA1, 0xDF) ? kPairByte : b >= 0x80 || b == ESC ? kDeciding : kQuiet);
  }
  return table;
}

inline constexpr std::array<Byte, 256> kRole = MakeRoleTable();

// DetectCode's verdict followed byte by byte, as far as the bytes keep to
// the quiet steps and the pairs. Any other byte leaves the verdict to
// DetectCode itself, run on the whole result: its steps up to there would be
// these same ones. A role from a table and a few operations on it, not
// branches, because the bytes of kanji values come at random.
class QuietVerdict {
 public:
  void Take(Byte c) {
    const unsigned role = kRole[c];
    // A deciding byte, or a byte that is no pair byte after a half pair.
    other_ |= (role >> 1) | (half_pair_ & ~role);
    seen_ |= role;
    half_pair_ = role & ~half_pair_ & kPairByte;
  }

  // The verdict, or 0 when DetectCode decides. A half pair at the end is a
  // lone lead, for DetectCode to judge. With no other byte met, any byte
  // that was not quiet was a pair byte.
  int Code() const {
    if (other_ | half_pair_) return 0;
    return seen_ ? KC_EUC_OR_SJIS : KC_NONE;
  }

 private:
  unsigned half_pair_ = 0;  // 1: the last byte began a pair of 0xA1..0xDF
  unsigned seen_ = 0;       // the roles met, or-ed together
  unsigned other_ = 0;      // 1: a byte outside the quiet steps and pairs was met
};

}  // namespace value_pass

// Whether the `length` bytes at source (fewer than 16, with 16 readable
// bytes there) are shown as they stand: no escape, no '+', and only bytes
// below 0x80 other than ESC, whose verdict is KC_NONE. DecodeAndDetect
// would copy them one by one; one compare of 16 bytes tells.
inline bool StandsAsItIs(const char* source, std::size_t length) noexcept {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
  const __m128i marks =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('%')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')));
  // A byte of 0x80 or more has its top bit set already.
  const __m128i stops = _mm_or_si128(_mm_or_si128(marks, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ESC))), bytes);
  return (static_cast<unsigned>(_mm_movemask_epi8(stops)) & ((1u << length) - 1)) == 0;
#else
  (void)source;
  (void)length;
  return false;
#endif
}

// No verdict at all: for a value whose verdict is known already.
struct NoVerdict {
  void Take(Byte) {}
};

// DecodeURL's length form on the `length` bytes at source (no NUL among
// them), byte by byte, each decoded byte handed to verdict.Take. Writes the
// decoded bytes and a terminator at destination (length + 1 bytes);
// returns how many it decoded.
template <class Verdict>
inline std::size_t DecodeShort(const char* source, std::size_t length, char* destination, Verdict& verdict) noexcept {
  using url_decoding::EscapedByte;
  using url_decoding::kPlainByte;
  const Byte* s = Bytes(source);
  const Byte* const end = s + length;
  Byte* d = Bytes(destination);
  const auto step = [&s, &d, &verdict] {
    Byte c;
    if (*s == '%') {
      c = EscapedByte(s[1], s[2]);
      s += 3;
    } else {
      c = kPlainByte[*s];
      s += 1;
    }
    *d++ = c;
    verdict.Take(c);
  };
  // While three bytes are left, an escape is whole. The first step stands
  // apart, so that where a caller has tested the first byte already, the
  // compiler drops the step's own test.
  if (end - s >= 3) {
    step();
    while (end - s >= 3) step();
  }
  while (s < end) {  // an escape cut short by the end: what is missing reads as no digit
    const Byte c = *s == '%' ? EscapedByte(end - s > 1 ? s[1] : 0, 0) : kPlainByte[*s];
    s = *s == '%' ? end : s + 1;
    *d++ = c;
    verdict.Take(c);
  }
  *d = 0;
  return static_cast<std::size_t>(d - Bytes(destination));
}

// DecodeShort, and DetectCode's verdict on the result. For short values,
// where a call per step costs more than the step; inline, since a call
// would cost as much as the walk.
inline DecodedValue DecodeAndDetect(const char* source, std::size_t length, char* destination) noexcept {
  value_pass::QuietVerdict verdict;
  const std::size_t decoded = DecodeShort(source, length, destination, verdict);
  const int code = verdict.Code();
  return {decoded, code ? code : DetectCode(destination, decoded)};
}

}  // namespace jconv
