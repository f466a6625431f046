// The bytes a URL-encoded form is made of (letters, digits and
// "*-._%+&=" with CR and LF), one at a time or 16 and 32 at once: the
// form's kind and the URL form's survey test them alike.
#pragma once

#include <array>
#include <string_view>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_URL_SAFE_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kaimoji_cli {

// The URL-safe bytes, for walks that test them many at a time.
constexpr std::array<bool, 256> UrlSafeBytes() {
  std::array<bool, 256> safe{};
  for (int c = 0; c < 256; ++c) {
    safe[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }
  for (const char c : std::string_view("*-._%+&=\r\n")) safe[static_cast<unsigned char>(c)] = true;
  return safe;
}

inline constexpr std::array<bool, 256> kUrlSafe = UrlSafeBytes();

#if defined(__SSE2__)
// Whether each of 16 bytes is URL-safe, a bit each: letters and digits by
// range, the marks one by one.
inline unsigned UrlSafeLanes16(__m128i c) {
  const auto below = [](__m128i x, char limit) {  // x <= limit, unsigned
    return _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(limit)), x);
  };
  __m128i safe = below(_mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')), 25);
  safe = _mm_or_si128(safe, below(_mm_sub_epi8(c, _mm_set1_epi8('0')), 9));
  // Written out, not looped over: a loop over the marks is not unrolled.
  const auto is = [c](char mark) { return _mm_cmpeq_epi8(c, _mm_set1_epi8(mark)); };
  const __m128i marks = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(is('*'), is('-')), _mm_or_si128(is('.'), is('_'))),
      _mm_or_si128(_mm_or_si128(_mm_or_si128(is('%'), is('+')), _mm_or_si128(is('&'), is('='))),
                   _mm_or_si128(is('\r'), is('\n'))));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(safe, marks)));
}
#endif

#if defined(KAIMOJI_URL_SAFE_AVX2)
// The URL-safe bytes by their two halves, for a table look-up of 32 bytes
// at once: the bytes of one high half that are safe form a row of low
// halves; each different row gets a bit. A byte is safe when the bit of its
// high half is among the bits of its low half (there are six rows).
struct NibbleClasses {
  std::array<unsigned char, 16> of_low{}, of_high{};
};

constexpr NibbleClasses UrlSafeNibbles() {
  NibbleClasses classes;
  std::array<unsigned, 16> rows{};  // the safe low halves of each high half, a bit each
  for (int c = 0; c < 256; ++c) rows[c >> 4] |= kUrlSafe[c] ? 1u << (c & 15) : 0u;
  int bits = 0;
  for (int high = 0; high < 16; ++high) {
    if (rows[high] == 0) continue;
    for (int before = 0; before < high && classes.of_high[high] == 0; ++before) {
      if (rows[before] == rows[high]) classes.of_high[high] = classes.of_high[before];
    }
    if (classes.of_high[high] == 0) classes.of_high[high] = static_cast<unsigned char>(1u << bits++);
    for (int low = 0; low < 16; ++low) {
      if (rows[high] & (1u << low)) classes.of_low[low] |= classes.of_high[high];
    }
  }
  return classes;
}

inline constexpr NibbleClasses kUrlSafeNibbles = UrlSafeNibbles();

// The two tables of the look-up, in both halves of a register each.
struct UrlSafeTables32 {
  __m256i of_low, of_high;
};

__attribute__((target("avx2"))) inline __m256i Table32(const std::array<unsigned char, 16>& half) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(half.data())));
}

__attribute__((target("avx2"))) inline UrlSafeTables32 LoadUrlSafeTables32() {
  return {Table32(kUrlSafeNibbles.of_low), Table32(kUrlSafeNibbles.of_high)};
}

// The bytes of 32 that are not URL-safe, as 0xFF lanes.
__attribute__((target("avx2"))) inline __m256i UrlUnsafeLanes32(__m256i c, const UrlSafeTables32& tables) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_shuffle_epi8(tables.of_low, _mm256_and_si256(c, nibble));
  const __m256i high = _mm256_shuffle_epi8(tables.of_high, _mm256_and_si256(_mm256_srli_epi16(c, 4), nibble));
  return _mm256_cmpeq_epi8(_mm256_and_si256(low, high), _mm256_setzero_si256());
}
#endif

}  // namespace kaimoji_cli
