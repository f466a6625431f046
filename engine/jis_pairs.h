// The pair arithmetic jis2sjis, one pair at a time and many at a time, for
// the JIS and the EUC-JP conversions. Not part of the engine's contract:
// callers use jconv.h.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#define KAIMOJI_JIS_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
#endif

#include "engine/text_bytes.h"
#include "engine/unseen.h"

namespace jconv {

// jis2sjis, inline for the conversion loops.
inline void JisPairToShiftJis(unsigned short& first, unsigned short& second) {
  const unsigned j1 = first & 0xFFu;
  const unsigned j2 = second & 0xFFu;
  // Arithmetic instead of branches: the parity of kanji rows is random.
  const unsigned base = 0x70 + (static_cast<unsigned>(j1 >= 0x5F) << 6);
  const unsigned odd = j1 & 1;
  const unsigned adder = odd * (0x1F + static_cast<unsigned>(j2 > 0x5F)) + (1 - odd) * 0x7E;
  first = static_cast<unsigned short>(((j1 + 1) >> 1) + base);
  second = static_cast<unsigned short>(second + adder);
}

// Writes the Shift-JIS pair of the JIS pair j1 j2 at d and moves d past it.
inline void WritePair(Byte*& d, unsigned j1, unsigned j2) {
  unsigned short first = static_cast<unsigned short>(j1);
  unsigned short second = static_cast<unsigned short>(j2);
  JisPairToShiftJis(first, second);
  *d++ = static_cast<Byte>(first);
  *d++ = static_cast<Byte>(second);
}

#if defined(__SSE2__)
// mask ? a : b, per byte.
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// The constant bytes of the pair arithmetic on many pairs: the conversion
// loops that run short of registers read them through a pointer (Unseen)
// rather than building each vector again.
struct PairLanes {
  Lanes row_5f = Repeated(0x5F);
  Lanes lead_base = Repeated(0x70);
  Lanes lead_from_5f = Repeated(0x40);
  Lanes odd_bit = Repeated(1, 0);  // in 16-bit lanes
  Lanes odd_trail = Repeated(0x1F);
  Lanes even_trail = Repeated(0x7E);
  Lanes one = Repeated(1);
  Lanes leads = Repeated(0xFF, 0);  // the even bytes
};

inline constexpr PairLanes kPairLanes{};

inline __m128i Lanes16(const Lanes& lanes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.bytes)); }

// jis2sjis on eight pairs at once: rows at the even bytes, cells at the odd.
inline __m128i JisPairsToShiftJis(__m128i pairs, const PairLanes& k = kPairLanes) {
  // Lead: (j1 + 1) / 2 + 0x70, and 0x40 more from row 0x5F on.
  const __m128i row_5f = Lanes16(k.row_5f);
  const __m128i from_row_5f = _mm_cmpeq_epi8(_mm_max_epu8(pairs, row_5f), pairs);
  const __m128i lead = _mm_add_epi8(_mm_add_epi8(_mm_avg_epu8(pairs, _mm_setzero_si128()), Lanes16(k.lead_base)),
                                    _mm_and_si128(from_row_5f, Lanes16(k.lead_from_5f)));
  // Trail: j2 + 0x7E after an even row; after an odd one + 0x1F, or + 0x20
  // above cell 0x5F.
  const __m128i odd_bit = Lanes16(k.odd_bit);
  const __m128i odd_row = _mm_cmpeq_epi16(_mm_and_si128(pairs, odd_bit), odd_bit);
  const __m128i above_5f = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_min_epu8(pairs, row_5f), pairs), Lanes16(k.one));
  const __m128i adder = Select(odd_row, _mm_add_epi8(Lanes16(k.odd_trail), above_5f), Lanes16(k.even_trail));
  return Select(Lanes16(k.leads), lead, _mm_add_epi8(pairs, adder));
}
#endif

#if defined(KAIMOJI_JIS_AVX2)
KAIMOJI_JIS_AVX2 inline __m256i Lanes32(const Lanes& lanes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.bytes));
}

// The lead byte jis2sjis makes of each row byte, for processors with AVX2.
KAIMOJI_JIS_AVX2 inline __m256i JisLeads(__m256i rows, const PairLanes& k = kPairLanes) {
  const __m256i from_row_5f = _mm256_cmpeq_epi8(_mm256_max_epu8(rows, Lanes32(k.row_5f)), rows);
  return _mm256_add_epi8(_mm256_add_epi8(_mm256_avg_epu8(rows, _mm256_setzero_si256()), Lanes32(k.lead_base)),
                         _mm256_and_si256(from_row_5f, Lanes32(k.lead_from_5f)));
}

// The trail byte jis2sjis makes of each cell byte, where odd_row marks the
// cells whose row is odd.
KAIMOJI_JIS_AVX2 inline __m256i JisTrails(__m256i cells, __m256i odd_row, const PairLanes& k = kPairLanes) {
  const __m256i above_5f =
      _mm256_andnot_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(cells, Lanes32(k.row_5f)), cells), Lanes32(k.one));
  const __m256i adder =
      _mm256_blendv_epi8(Lanes32(k.even_trail), _mm256_add_epi8(Lanes32(k.odd_trail), above_5f), odd_row);
  return _mm256_add_epi8(cells, adder);
}

// JisPairsToShiftJis on sixteen pairs.
KAIMOJI_JIS_AVX2 inline __m256i JisPairsToShiftJis(__m256i pairs, const PairLanes& k = kPairLanes) {
  const __m256i odd_bit = Lanes32(k.odd_bit);
  const __m256i odd_row = _mm256_cmpeq_epi16(_mm256_and_si256(pairs, odd_bit), odd_bit);
  return _mm256_blendv_epi8(JisTrails(pairs, odd_row, k), JisLeads(pairs, k), Lanes32(k.leads));
}
#endif

}  // namespace jconv
