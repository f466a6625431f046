#include "jconv.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "url_decoding.h"

namespace jconv {
namespace {

using Byte = unsigned char;

constexpr Byte ESC = 0x1B;
constexpr Byte CR = 0x0D;
constexpr Byte LF = 0x0A;

constexpr bool In(Byte c, Byte low, Byte high) { return c >= low && c <= high; }

const Byte* Bytes(const char* text) { return reinterpret_cast<const Byte*>(text); }
Byte* Bytes(char* text) { return reinterpret_cast<Byte*>(text); }

// A text whose length is known: its bytes from begin, its terminator at end.
struct TextBounds {
  const Byte* begin;
  const Byte* end;
};

// The escape sequence rules shared by SkipESCSeq and JIS2ShiftJIS.
bool IsRemovedAfterEsc(int ch) { return ch == '$' || ch == '('; }
int KanjiModeAfterEsc(int ch) { return (ch == '$' || ch == 'K') ? 1 : 0; }

}  // namespace

const char* KanjiCodeName(int code) noexcept {
  static const char* const names[] = {"?",      "KC_JIS_NEW", "KC_JIS_OLD",     "KC_JIS_ESCK",
                                      "KC_EUC", "KC_SJIS",    "KC_EUC_OR_SJIS", "KC_NONE"};
  return (code >= KC_JIS_NEW && code <= KC_NONE) ? names[code] : names[0];
}

void RemoveReturn(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  for (; *s; ++s) {
    if (*s != CR && *s != LF) *d++ = *s;
  }
  *d = 0;
}

void DecodeURL(const char* source, char* destination) noexcept {
  *url_decoding::DecodeText(Bytes(source), Bytes(destination)) = 0;
}

std::size_t DecodeURL(const char* source, std::size_t length, char* destination) noexcept {
  Byte* const d = Bytes(destination);
  Byte* const end = url_decoding::VectorWalkAvailable() ? url_decoding::DecodeBytesVector(Bytes(source), length, d)
                                                        : url_decoding::DecodeBytes(Bytes(source), length, d);
  *end = 0;
  return static_cast<std::size_t>(end - d);
}

namespace {

// The bytes that end rule d's look-ahead: below 0x40 (the terminator too),
// or a byte that only Shift-JIS (0x81..0x8D, 0x8F..0x9F) or only EUC-JP
// (0xFD, 0xFE) has.
bool EndsLookAhead(Byte c) { return c < 0x40 || In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F) || c == 0xFD || c == 0xFE; }

#if defined(__SSE2__)
// Those bytes among 16, as bits.
unsigned LookAheadEnds(const Byte* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const auto from = [&bytes](int low, int count) {  // low <= byte < low + count, unsigned
    const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(low)));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(count - 1))), offset);
  };
  const __m128i ends = _mm_or_si128(_mm_or_si128(from(0x00, 0x40), from(0x81, 0x0D)),
                                    _mm_or_si128(from(0x8F, 0x11), from(0xFD, 0x02)));
  return static_cast<unsigned>(_mm_movemask_epi8(ends));
}

// The first such byte from p on, in the text [begin, end) and its
// terminator, 16 bytes at a time; the last ones by a load that ends at the
// terminator.
const Byte* NextLookAheadEnd(const Byte* p, const TextBounds& text) {
  for (; text.end - p >= 16; p += 16) {
    if (const unsigned ends = LookAheadEnds(p)) return p + __builtin_ctz(ends);
  }
  if (text.end + 1 - text.begin < 16) return nullptr;
  const Byte* const last = text.end + 1 - 16;
  return p + __builtin_ctz(LookAheadEnds(last) >> (p - last));  // the terminator is one
}
#else
const Byte* NextLookAheadEnd(const Byte*, const TextBounds&) { return nullptr; }
#endif

// Rule d's look-ahead after a lead 0xA1..0xDF and a partner 0xE0..0xEF.
// Returns the position after the last consumed byte; stops on the
// terminator without consuming it.
const Byte* LookAhead(const Byte* p, int& v, const TextBounds* text) {
  const Byte* end = text ? NextLookAheadEnd(p, *text) : nullptr;
  if (!end) {
    for (end = p; !EndsLookAhead(*end); ++end) {
    }
  }
  const Byte c = *end;
  if (In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F)) {
    v = KC_SJIS;
  } else if (c == 0xFD || c == 0xFE) {
    v = KC_EUC;
  }
  return c ? end + 1 : end;  // a byte below 0x40 is passed over
}

// Applies the first matching rule to the byte at p; returns the position
// after the bytes it consumed, never past the terminator. text, when known,
// speeds up the look-ahead.
const Byte* DetectStep(const Byte* p, int& v, const TextBounds* text) {
  const Byte c = p[0];
  if (c == ESC) {
    const Byte c2 = p[1];
    if (!c2) return p + 1;
    if (c2 == '$') {
      const Byte c3 = p[2];
      if (c3 == 'B') v = KC_JIS_NEW;
      if (c3 == '@') v = KC_JIS_OLD;
      return c3 ? p + 3 : p + 2;
    }
    if (c2 == 'K') v = KC_JIS_ESCK;
    return p + 2;
  }
  if (In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F)) {
    v = KC_SJIS;
    return p + 1;
  }
  if (c == 0x8E) {
    const Byte c2 = p[1];
    if (In(c2, 0x40, 0x7E) || In(c2, 0x80, 0xA0) || In(c2, 0xE0, 0xFC)) v = KC_SJIS;
    if (In(c2, 0xA1, 0xDF)) v = KC_EUC_OR_SJIS;
    return c2 ? p + 2 : p + 1;
  }
  if (In(c, 0xA1, 0xDF)) {
    const Byte c2 = p[1];
    if (In(c2, 0xF0, 0xFE)) {
      v = KC_EUC;
    } else if (In(c2, 0xA1, 0xDF)) {
      v = KC_EUC_OR_SJIS;
    } else if (In(c2, 0xE0, 0xEF)) {
      v = KC_EUC_OR_SJIS;
      return LookAhead(p + 2, v, text);
    } else if (c2 <= 0x9F) {
      v = KC_SJIS;  // the terminator too: a lone lead at the end
    }
    return c2 ? p + 2 : p + 1;
  }
  if (In(c, 0xF0, 0xFE)) {
    v = KC_EUC;
    return p + 1;
  }
  if (In(c, 0xE0, 0xEF)) {
    const Byte c2 = p[1];
    if (In(c2, 0x40, 0x7E) || In(c2, 0x80, 0xA0)) v = KC_SJIS;
    if (c2 == 0xFD || c2 == 0xFE) v = KC_EUC;
    if (In(c2, 0xA1, 0xFC)) v = KC_EUC_OR_SJIS;
    return c2 ? p + 2 : p + 1;
  }
  return p + 1;
}

}  // namespace

namespace {

int Detect(const Byte* p, const TextBounds* text) {
  int v = KC_NONE;
  while ((v == KC_EUC_OR_SJIS || v == KC_NONE) && *p) p = DetectStep(p, v, text);
  return v;
}

}  // namespace

int DetectCode(const char* text) noexcept { return Detect(Bytes(text), nullptr); }

int DetectCode(const char* text, std::size_t length) noexcept {
  const TextBounds bounds{Bytes(text), Bytes(text) + length};
  return Detect(bounds.begin, &bounds);
}

void SkipESCSeq(char* at, int ch, int* mode) noexcept {
  if (IsRemovedAfterEsc(ch)) {
    // The old terminator stays in place, so the text ends in two zero bytes.
    std::memmove(at, at + 1, std::strlen(at + 1) + 1);
  }
  *mode = KanjiModeAfterEsc(ch);
}

void jis2sjis(unsigned short& first, unsigned short& second) noexcept {
  const unsigned j1 = first & 0xFFu;
  const unsigned j2 = second & 0xFFu;
  // Arithmetic instead of branches: the parity of kanji rows is random.
  const unsigned base = 0x70 + (static_cast<unsigned>(j1 >= 0x5F) << 6);
  const unsigned odd = j1 & 1;
  const unsigned adder = odd * (0x1F + static_cast<unsigned>(j2 > 0x5F)) + (1 - odd) * 0x7E;
  first = static_cast<unsigned short>(((j1 + 1) >> 1) + base);
  second = static_cast<unsigned short>(second + adder);
}

namespace {

void WritePair(Byte*& d, unsigned j1, unsigned j2) {
  unsigned short first = static_cast<unsigned short>(j1);
  unsigned short second = static_cast<unsigned short>(j2);
  jis2sjis(first, second);
  *d++ = static_cast<Byte>(first);
  *d++ = static_cast<Byte>(second);
}

}  // namespace

// Reads the source at r and compacts what stays of it at w, so every removed
// '$' or '(' costs nothing more than the byte copies of the pass itself; the
// result equals one SkipESCSeq per ESC.
void JIS2ShiftJIS(char* source, char* destination) noexcept {
  Byte* r = Bytes(source);
  Byte* w = r;
  Byte* d = Bytes(destination);
  int mode = 0;
  auto keep = [&w](Byte c) { *w++ = c; };
  while (*r) {
    const Byte c = *r;
    if (c == ESC) {
      keep(*r++);
      const Byte ch = *r;
      if (!ch) break;
      mode = KanjiModeAfterEsc(ch);
      if (IsRemovedAfterEsc(ch)) {
        ++r;  // taken out of the source
        if (!*r) break;
      }
      keep(*r++);  // ch itself, or the byte after a removed one, unexamined
    } else if (c == CR || c == LF) {
      mode = 0;
      *d++ = c;
      keep(*r++);
    } else if (mode) {
      const Byte c2 = r[1];
      WritePair(d, c, c2);
      keep(*r++);
      if (!c2) break;
      keep(*r++);
    } else {
      *d++ = c;
      keep(*r++);
    }
  }
  *d = 0;
  // The removed bytes leave zero bytes up to the old terminator.
  if (w != r) std::memset(w, 0, static_cast<size_t>(r - w));
}

namespace {

#if defined(__SSE2__)
// mask ? a : b, per byte.
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// jis2sjis on eight pairs at once: rows at the even bytes, cells at the odd.
inline __m128i JisPairsToShiftJis(__m128i pairs) {
  // Lead: (j1 + 1) / 2 + 0x70, and 0x40 more from row 0x5F on.
  const __m128i from_row_5f = _mm_cmpeq_epi8(_mm_max_epu8(pairs, _mm_set1_epi8(0x5F)), pairs);
  const __m128i lead = _mm_add_epi8(_mm_add_epi8(_mm_avg_epu8(pairs, _mm_setzero_si128()), _mm_set1_epi8(0x70)),
                                    _mm_and_si128(from_row_5f, _mm_set1_epi8(0x40)));
  // Trail: j2 + 0x7E after an even row; after an odd one + 0x1F, or + 0x20
  // above cell 0x5F.
  const __m128i odd_row = _mm_cmpeq_epi16(_mm_and_si128(pairs, _mm_set1_epi16(1)), _mm_set1_epi16(1));
  const __m128i above_5f = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_min_epu8(pairs, _mm_set1_epi8(0x5F)), pairs),
                                            _mm_set1_epi8(1));
  const __m128i adder = Select(odd_row, _mm_add_epi8(_mm_set1_epi8(0x1F), above_5f), _mm_set1_epi8(0x7E));
  return Select(_mm_set1_epi16(0x00FF), lead, _mm_add_epi8(pairs, adder));
}

// In kanji mode, converts the pairs of the 16 bytes at s that come before
// the first pair starting with ESC, CR or LF; returns the number of bytes
// converted (stores 16 at d whatever it is). Kanji text is nearly all such
// runs. made_zero becomes true when a converted byte is zero.
std::size_t KanjiRun(const Byte* s, Byte* d, bool& made_zero) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(ESC)),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(CR)),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8(LF))));
  // A pair's second byte is taken as it is, so only the first bytes count.
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(special)) & 0x5555u;
  const unsigned done = stops ? static_cast<unsigned>(__builtin_ctz(stops)) : 16;
  const __m128i converted = JisPairsToShiftJis(bytes);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), converted);
  const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(converted, _mm_setzero_si128())));
  if (zeros & ((1u << done) - 1)) made_zero = true;
  return done;
}
#else
std::size_t KanjiRun(const Byte*, Byte*, bool&) { return 0; }
#endif

}  // namespace

// The steps of the text form, on positions; the source is only read.
std::size_t JIS2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept {
  const Byte* const s = Bytes(source);
  Byte* d = Bytes(destination);
  std::size_t i = 0;
  int mode = 0;
  bool made_zero = false;
  while (i < length) {
    // The destination never runs ahead of the source, so the run's store
    // stays within its first `length` bytes.
    if (mode && length - i >= 16) {
      const std::size_t done = KanjiRun(s + i, d, made_zero);
      d += done;
      i += done;
      if (done) continue;
    }
    const Byte c = s[i];
    if (c == ESC) {
      if (i + 1 == length) break;
      const Byte ch = s[i + 1];
      mode = KanjiModeAfterEsc(ch);
      // ch, or the byte after a removed one, is passed over unexamined.
      i += IsRemovedAfterEsc(ch) ? 3 : 2;
    } else if (c == CR || c == LF) {
      mode = 0;
      *d++ = c;
      ++i;
    } else if (mode) {
      const bool whole = i + 1 < length;
      WritePair(d, c, whole ? s[i + 1] : 0);
      if (!d[-2] || !d[-1]) made_zero = true;
      if (!whole) break;
      i += 2;
    } else {
      *d++ = c;
      ++i;
    }
  }
  *d = 0;
  // Only malformed pairs make zero bytes; then the result ends at the first.
  return made_zero ? std::strlen(destination) : static_cast<std::size_t>(d - Bytes(destination));
}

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
// Converts the kanji pairs at the front of the 16 bytes at s, both bytes in
// 0xA1..0xFE; returns the number of bytes converted (stores 16 at d whatever
// it is).
std::size_t EucKanjiRun(const Byte* s, Byte* d) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xA1)));
  const __m128i kanji = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(0xFE - 0xA1)), offset);
  const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(kanji));
  const auto done = static_cast<std::size_t>(__builtin_ctz(others)) & ~std::size_t{1};  // whole pairs
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                   JisPairsToShiftJis(_mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80)))));
  return done;
}
#else
std::size_t EucKanjiRun(const Byte*, Byte*) { return 0; }
#endif

}  // namespace

// The steps of the text form, on positions.
std::size_t EUC2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept {
  const Byte* const s = Bytes(source);
  Byte* d = Bytes(destination);
  std::size_t i = 0;
  while (i < length) {
    // The destination never runs ahead of the source, so the run's store
    // stays within its first `length` bytes.
    if (length - i >= 16) {
      const std::size_t done = EucKanjiRun(s + i, d);
      d += done;
      i += done;
      if (done) continue;
    }
    i += EucStep(s[i], i + 1 < length ? s[i + 1] : 0, d);
  }
  *d = 0;
  return static_cast<std::size_t>(d - Bytes(destination));
}

void EUC2ShiftJIS(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  while (*s) s += EucStep(s[0], s[1], d);
  *d = 0;
}

}  // namespace jconv
