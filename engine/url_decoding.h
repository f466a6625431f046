// The walks behind DecodeURL, apart so that the tests can hold the fast walk
// to the plain one. Not part of the engine's contract: callers use
// jconv.h.
#pragma once

#include <cstddef>

namespace jconv::url_decoding {

using Byte = unsigned char;

// DecodeURL on a text; returns where the result's terminator goes (not
// written).
Byte* DecodeText(const Byte* source, Byte* destination);

// The length form, byte by byte; returns where the result's terminator goes
// (not written). Writes nothing behind the result.
Byte* DecodeBytes(const Byte* source, std::size_t length, Byte* destination);

// The vector walk takes a text shorter than this (one window) byte by byte.
inline constexpr std::size_t kShortestVectorWalk = 32;

// A part of a larger text shorter than this goes byte by byte even where
// the window that ends with it is readable: so few bytes take fewer
// instructions than a window.
inline constexpr std::size_t kShortestWindowInText = 16;

// The length form, 32 bytes at a time; same result as DecodeBytes, but
// needs length + 32 bytes of destination and may use those behind the result
// as scratch. Only where VectorWalkAvailable().
Byte* DecodeBytesVector(const Byte* source, std::size_t length, Byte* destination);

// The same for bytes that stand inside a larger text, so that the 32 bytes
// that end where they end are readable whatever lies before source: a short
// run is then one window too, with no byte walk. Only where
// VectorWalkAvailable().
Byte* DecodeBytesVectorInText(const Byte* source, std::size_t length, Byte* destination);

// The same for bytes with readable_before readable bytes in front of them,
// as many as the window that ends where they end needs: a run of more than
// one window and at most two, with the 64 bytes that end where it ends
// readable, is decoded in one step of two windows, or as sixteen whole
// escapes and the rest where it begins with them. Only where
// VectorWalkAvailable().
Byte* DecodeBytesVectorInPart(const Byte* source, std::size_t length, std::size_t readable_before, Byte* destination);

// What the walk over a message's values learns of the steps of 48 bytes that
// DecodeBytesVector takes where a value begins with sixteen whole escapes.
// Where some values begin so and others not (Shift-JIS, whose plain trail
// bytes break the runs), the try goes wrong at random, mispredicted at most
// values, and costs more than the steps save: after misses it is tried only
// at every kRetry-th value, until it pays again.
class EscapeRuns {
 public:
  bool Worth() noexcept { return score_ > 0 || ++skipped_ % kRetry == 0; }
  // Whether the value tried began with a run.
  void Saw(bool run) noexcept {
    if (run) {
      score_ = score_ < kMost ? score_ + 1 : kMost;
    } else {
      score_ = score_ > kMiss ? score_ - kMiss : 0;
    }
  }

 private:
  static constexpr unsigned kMost = 8;
  static constexpr unsigned kMiss = 2;  // a miss weighs two runs taken
  static constexpr unsigned kRetry = 16;
  unsigned score_ = kMost;
  unsigned skipped_ = 0;
};

// DecodeBytesVectorInText for one value of a message among many: it tries
// the runs of whole escapes only where `runs` finds them worth it, and
// tells it what it met. The same result either way.
Byte* DecodeBytesVectorInMessage(const Byte* source, std::size_t length, Byte* destination, EscapeRuns& runs);

// Whether this processor runs DecodeBytesVector (x86 with AVX2).
bool VectorWalkAvailable();

}  // namespace jconv::url_decoding
