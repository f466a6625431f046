// Percent-decoding and DetectCode in one walk over a value, for the form
// message decoder: each byte is decoded, written and classified as it is
// met, instead of decoding the whole value and reading it back. Not part of
// the engine's contract: callers use jconv.h.
#pragma once

#include <cstddef>

namespace jconv {

struct DecodedValue {
  std::size_t length;  // of the decoded bytes
  int code;            // DetectCode of them, a KanjiCode
};

// DecodeURL's length form on the `length` bytes at source (no NUL among
// them), byte by byte, and DetectCode's verdict on the result. Writes the
// decoded bytes and a terminator at destination (length + 1 bytes). For
// short values, where a call per step costs more than the step.
DecodedValue DecodeAndDetect(const char* source, std::size_t length, char* destination) noexcept;

}  // namespace jconv
