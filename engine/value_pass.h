// Percent-decoding and DetectCode in one walk over a value, for the form
// message decoder: each byte is decoded, written and classified as it is
// met, instead of decoding the whole value and reading it back. Not part of
// the engine's contract: callers use jconv.h.
#pragma once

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
// the whole result: its steps up to there would be these same ones. Flags,
// not branches, because the bytes of kanji values come at random.
class QuietVerdict {
 public:
  void Take(Byte c) {
    const bool pair_byte = In(c, 0xA1, 0xDF);
    const bool deciding = (c >= 0x80 && !pair_byte) || c == ESC;
    other_ |= deciding | (half_pair_ & !pair_byte);
    undecided_ |= half_pair_ & pair_byte;
    half_pair_ = pair_byte & !half_pair_;
  }

  // The verdict, or 0 when DetectCode decides. A half pair at the end is a
  // lone lead, for DetectCode to judge.
  int Code() const {
    if (other_ || half_pair_) return 0;
    return undecided_ ? KC_EUC_OR_SJIS : KC_NONE;
  }

 private:
  bool half_pair_ = false;  // the last byte began a pair of 0xA1..0xDF
  bool undecided_ = false;  // a pair made the verdict 6
  bool other_ = false;      // a byte outside the quiet steps was met
};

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
  QuietVerdict verdict;
  // While three bytes are left, an escape is whole.
  while (end - s >= 3) {
    const Byte c = *s == '%' ? EscapedByte(s[1], s[2]) : kPlainByte[*s];
    s += *s == '%' ? 3 : 1;
    *d++ = c;
    verdict.Take(c);
  }
  while (s < end) {  // an escape cut short by the end: what is missing reads as no digit
    const Byte c = *s == '%' ? EscapedByte(end - s > 1 ? s[1] : 0, 0) : kPlainByte[*s];
    s = *s == '%' ? end : s + 1;
    *d++ = c;
    verdict.Take(c);
  }
  *d = 0;
  const auto decoded = static_cast<std::size_t>(d - Bytes(destination));
  const int code = verdict.Code();
  return {decoded, code ? code : DetectCode(destination, decoded)};
}

}  // namespace jconv
