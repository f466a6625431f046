#include <cstddef>

#include "engine/jconv.h"
#include "engine/jis_pairs.h"
#include "engine/length_form_loop.h"
#include "engine/text_bytes.h"

namespace jconv {
namespace {

// One step of the EUC-JP conversion at the bytes e1 e2 (e2 zero at the end
// of the text); returns how many bytes it took.
std::size_t EucStep(Byte e1, Byte e2, Byte*& d) {
  if (In(e1, 0xA1, 0xFE) && e2) {
    if (In(e2, 0xA1, 0xFE)) {
      WritePair(d, e1 - 0x80u, e2 - 0x80u);
    } else {
      *d++ = e1;
      *d++ = e2;
    }
    return 2;
  }
  if (e1 == 0x8E && e2) {
    if (!In(e2, 0xA1, 0xDF)) *d++ = e1;  // half-width katakana lose the 0x8E
    *d++ = e2;
    return 2;
  }
  *d++ = e1;
  return 1;
}

#if defined(__SSE2__)
// The bytes among 16 that lie in low..high, as bits.
unsigned InRange(__m128i bytes, int low, int high) {
  const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(low)));
  const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))), offset);
  return static_cast<unsigned>(_mm_movemask_epi8(in));
}

// One vector step at the 16 bytes at s: the kanji pairs at their front, both
// bytes in 0xA1..0xFE, converted; or, when the first byte is none that
// begins a pair (0xA1..0xFE, 0x8E), the bytes before the first that does,
// copied. Returns the number of bytes done (stores 16 at d whatever it is).
std::size_t EucRun(const Byte* s, Byte* d) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const unsigned kanji = InRange(bytes, 0xA1, 0xFE);
  const unsigned pair_starts =
      kanji | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x8E)))));
  if (!(pair_starts & 1)) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), bytes);
    return static_cast<std::size_t>(__builtin_ctz(pair_starts | 0x10000u));
  }
  const auto done = static_cast<std::size_t>(__builtin_ctz(~kanji)) & ~std::size_t{1};  // whole pairs
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                   JisPairsToShiftJis(_mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80)))));
  return done;
}
#else
std::size_t EucRun(const Byte*, Byte*) { return 0; }
#endif

// The text form's steps on a text of known length.
struct EucLengthForm {
  // The destination never runs ahead of the source, so the run's store
  // stays within the first `length` bytes of the destination.
  static std::size_t Run(const Byte* at, std::size_t left, Byte* d) { return left >= 16 ? EucRun(at, d) : 0; }

  static std::size_t Step(const Byte* at, std::size_t left, Byte*& d) {
    return EucStep(at[0], left > 1 ? at[1] : 0, d);
  }
};

}  // namespace

std::size_t EUC2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept {
  EucLengthForm conversion;
  Byte* const end = ConvertLengthForm(Bytes(source), length, Bytes(destination), conversion);
  *end = 0;
  return static_cast<std::size_t>(end - Bytes(destination));
}

void EUC2ShiftJIS(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  while (*s) s += EucStep(s[0], s[1], d);
  *d = 0;
}

}  // namespace jconv
