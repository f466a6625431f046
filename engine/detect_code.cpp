#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/jconv.h"
#include "engine/text_bytes.h"
#include "engine/room_forms.h"

namespace jconv {
namespace {

// A text whose length is known: its bytes from begin, its terminator at end.
// kRoom, where the functions below take it: 16 bytes can be read from every
// byte up to the terminator, so that a short text and a text's last bytes
// take the loads of 16 too.
struct TextBounds {
  const Byte* begin;
  const Byte* end;
};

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
template <bool kRoom>
const Byte* NextLookAheadEnd(const Byte* p, const TextBounds& text) {
  for (; text.end - p >= 16; p += 16) {
    if (const unsigned ends = LookAheadEnds(p)) return p + __builtin_ctz(ends);
  }
  if (kRoom) return p + __builtin_ctz(LookAheadEnds(p));  // the terminator is one
  if (text.end + 1 - text.begin < 16) return nullptr;
  const Byte* const last = text.end + 1 - 16;
  return p + __builtin_ctz(LookAheadEnds(last) >> (p - last));  // the terminator is one
}
#else
template <bool kRoom>
const Byte* NextLookAheadEnd(const Byte*, const TextBounds&) {
  return nullptr;
}
#endif

// Rule d's look-ahead after a lead 0xA1..0xDF and a partner 0xE0..0xEF.
// Returns the position after the last consumed byte; stops on the
// terminator without consuming it.
template <bool kRoom>
const Byte* LookAhead(const Byte* p, int& v, const TextBounds* text) {
  const Byte* end = text ? NextLookAheadEnd<kRoom>(p, *text) : nullptr;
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
// The rules' lead bytes do not overlap, so their order is free: the
// commonest leads of Shift-JIS and EUC-JP texts are tested first.
template <bool kRoom>
const Byte* DetectStep(const Byte* p, int& v, const TextBounds* text) {
  const Byte c = p[0];
  if (In(c, 0x81, 0x8D) || In(c, 0x8F, 0x9F)) {
    v = KC_SJIS;
    return p + 1;
  }
  if (In(c, 0xA1, 0xDF)) {
    const Byte c2 = p[1];
    if (In(c2, 0xF0, 0xFE)) {
      v = KC_EUC;
    } else if (In(c2, 0xA1, 0xDF)) {
      v = KC_EUC_OR_SJIS;
    } else if (In(c2, 0xE0, 0xEF)) {
      v = KC_EUC_OR_SJIS;
      return LookAhead<kRoom>(p + 2, v, text);
    } else if (c2 <= 0x9F) {
      v = KC_SJIS;  // the terminator too: a lone lead at the end
    }
    return c2 ? p + 2 : p + 1;
  }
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
  if (c == 0x8E) {
    const Byte c2 = p[1];
    if (In(c2, 0x40, 0x7E) || In(c2, 0x80, 0xA0) || In(c2, 0xE0, 0xFC)) v = KC_SJIS;
    if (In(c2, 0xA1, 0xDF)) v = KC_EUC_OR_SJIS;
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

#if defined(__SSE2__)
// The bytes among the 16 at `at` that lie in low..high, as bits.
unsigned InRange(__m128i bytes, int low, int high) {
  const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(low)));
  const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))), offset);
  return static_cast<unsigned>(_mm_movemask_epi8(in));
}

// While the verdict is 6 or 7, most steps change nothing that a run of them
// would not: a run of bytes below 0x80 other than ESC (passed over by every
// rule) leaves the verdict as it is, and a run of pairs with both bytes in
// 0xA1..0xDF (rule d) makes it 6. From the bits of the 16 bytes from p (none
// set beyond the text), returns the position after such a run at p; p when
// none begins there.
const Byte* SkipQuietBits(const Byte* p, unsigned plain, unsigned undecided, int& v) {
  if (plain & 1) return p + __builtin_ctz(~plain);
  if ((undecided & 3) != 3) return p;
  v = KC_EUC_OR_SJIS;
  return p + (__builtin_ctz(~undecided) & ~1);  // whole pairs
}

// The bytes among 16 below 0x80 other than ESC, as bits.
unsigned Plain(__m128i bytes) {
  const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
  const unsigned escapes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(ESC))));
  return ~(high | escapes) & 0xFFFFu;
}

// Such a run at p, in the text [begin, end): 16 bytes at a time, the last
// ones by a load that ends at the end.
template <bool kRoom>
const Byte* SkipQuietRun(const Byte* p, const TextBounds& text, int& v) {
  if (text.end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return SkipQuietBits(p, Plain(bytes), InRange(bytes, 0xA1, 0xDF), v);
  }
  if (kRoom) {
    // A run begins only at a byte below 0x80 or a pair byte: the lead of a
    // Shift-JIS text, the commonest step here, is neither.
    if (*p >= 0x80 && !In(*p, 0xA1, 0xDF)) return p;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The bytes behind the terminator are not the text's. The terminator
    // ends a run of pairs by itself; a run of plain bytes would pass it.
    const unsigned in_text = (1u << (text.end - p)) - 1;
    return SkipQuietBits(p, Plain(bytes) & in_text, InRange(bytes, 0xA1, 0xDF), v);
  }
  if (text.end - text.begin < 16) return p;
  const Byte* const last = text.end - 16;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last));
  const auto shift = static_cast<unsigned>(p - last);
  return SkipQuietBits(p, Plain(bytes) >> shift, InRange(bytes, 0xA1, 0xDF) >> shift, v);
}
// The verdict on a text of fewer than 16 bytes with room that is whole
// pairs of bytes 0xA1..0xFE (a name or a subject in EUC-JP), from masks
// instead of steps whose branches the random bytes of kanji mispredict; 0
// for any other text. The steps take such a text two bytes at a time, each
// pair's lead telling the rule: the first pair that decides (a lead
// 0xF0..0xFE, a lead 0xE0..0xEF before 0xFD or 0xFE, a lead 0xA1..0xDF
// before 0xF0..0xFE) makes it EUC-JP; the first that starts a look-ahead (a
// lead 0xA1..0xDF before 0xE0..0xEF) makes it EUC-JP when a 0xFD or 0xFE
// follows, the only bytes of the text that end one, and 6 when the
// terminator ends it. With neither, every pair made it 6.
int ShortPairsVerdict(const Byte* text, std::size_t length) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const unsigned in_text = (1u << length) - 1;
  if (length % 2 || (InRange(bytes, 0xA1, 0xFE) & in_text) != in_text) return 0;
  const unsigned leads = in_text & 0x5555u;
  // Every byte of the text is 0xA1..0xFE: each range below is told by one
  // signed compare with its lowest byte.
  const auto from = [&bytes](int low) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(low - 1)))));
  };
  const unsigned middle_or_high = from(0xE0);
  const unsigned high = from(0xF0);
  const unsigned pair_bytes = ~middle_or_high;
  const unsigned middle = middle_or_high & ~high;
  const unsigned euc_only = from(0xFD) & in_text;
  const unsigned decides =
      leads & (high | (middle & (euc_only >> 1)) | (pair_bytes & (high >> 1)));  // a trail's bit at its lead
  const unsigned looks = leads & pair_bytes & (middle >> 1);
  const unsigned first = (decides | looks) & (0u - (decides | looks));
  if (!first) return KC_EUC_OR_SJIS;
  if (first & decides) return KC_EUC;
  return euc_only & ~((first << 2) - 1) ? KC_EUC : KC_EUC_OR_SJIS;  // the look-ahead from the next pair
}

// Whether a text of 16 to 32 bytes with room is all plain bytes (below 0x80
// other than ESC): a mail address, a number. Every step passes over them,
// so the verdict is KC_NONE; two loads tell, where the steps take a run, a
// step and a run again.
bool PlainMiddleText(const Byte* text, std::size_t length) {
  const unsigned first = Plain(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)));
  const unsigned second = Plain(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16)));
  const unsigned behind = (0xFFFFu << (length - 16)) & 0xFFFFu;  // the bytes past the terminator
  return (first & (second | behind)) == 0xFFFFu;
}
#else
template <bool kRoom>
const Byte* SkipQuietRun(const Byte* p, const TextBounds&, int&) {
  return p;
}

int ShortPairsVerdict(const Byte*, std::size_t) { return 0; }

bool PlainMiddleText(const Byte*, std::size_t) { return false; }
#endif

template <bool kRoom>
int Detect(const Byte* p, const TextBounds* text) {
  int v = KC_NONE;
  while ((v == KC_EUC_OR_SJIS || v == KC_NONE) && *p) {
    // An ESC begins no quiet run: a JIS text, which opens with one, is
    // decided by its first step without a look at 16 bytes.
    // The step after a run is taken at once: a run ends where the next
    // step is not quiet, and a second look at the same bytes would only
    // find so.
    if (text && *p != ESC) {
      p = SkipQuietRun<kRoom>(p, *text, v);
      if (!*p) break;
    }
    p = DetectStep<kRoom>(p, v, text);
  }
  return v;
}

}  // namespace

int DetectCode(const char* text) noexcept { return Detect<false>(Bytes(text), nullptr); }

int DetectCode(const char* text, std::size_t length) noexcept {
  const TextBounds bounds{Bytes(text), Bytes(text) + length};
  return Detect<false>(bounds.begin, &bounds);
}

int DetectCodeWithRoom(const char* text, std::size_t length) noexcept {
  if (length < 16) {
    if (Bytes(text)[0] >= 0xA1) {
      if (const int code = ShortPairsVerdict(Bytes(text), length)) return code;
    }
  } else if (Bytes(text)[0] < 0x80 && length <= 32 && PlainMiddleText(Bytes(text), length)) {
    return KC_NONE;
  }
  const TextBounds bounds{Bytes(text), Bytes(text) + length};
  return Detect<true>(bounds.begin, &bounds);
}

const char* KanjiCodeName(int code) noexcept {
  static const char* const names[] = {"?",      "KC_JIS_NEW", "KC_JIS_OLD",     "KC_JIS_ESCK",
                                      "KC_EUC", "KC_SJIS",    "KC_EUC_OR_SJIS", "KC_NONE"};
  return (code >= KC_JIS_NEW && code <= KC_NONE) ? names[code] : names[0];
}

}  // namespace jconv
