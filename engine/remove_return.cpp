#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/jconv.h"
#include "engine/text_bytes.h"

namespace jconv {
namespace {

bool IsLineBreak(Byte c) { return c == CR || c == LF; }

}  // namespace

void RemoveReturn(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  for (; *s; ++s) {
    if (!IsLineBreak(*s)) *d++ = *s;
  }
  *d = 0;
}

// Sixteen bytes at a time: a block is stored whole and the result moves on
// by the bytes before its first line break, which is then passed over. The
// result never runs ahead of the source, so the stores stay within `length`.
std::size_t RemoveReturn(const char* source, std::size_t length, char* destination) noexcept {
  const Byte* s = Bytes(source);
  const Byte* const end = s + length;
  Byte* d = Bytes(destination);
#if defined(__SSE2__)
  while (end - s >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const unsigned breaks = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(CR)), _mm_cmpeq_epi8(block, _mm_set1_epi8(LF)))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), block);
    const unsigned kept = breaks ? static_cast<unsigned>(__builtin_ctz(breaks)) : 16;
    d += kept;
    s += kept + (breaks != 0);
  }
#endif
  for (; s < end; ++s) {
    if (!IsLineBreak(*s)) *d++ = *s;
  }
  return static_cast<std::size_t>(d - Bytes(destination));
}

}  // namespace jconv
