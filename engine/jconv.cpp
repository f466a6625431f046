#include "jconv.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jconv {
namespace {

using Byte = unsigned char;

constexpr Byte ESC = 0x1B;
constexpr Byte CR = 0x0D;
constexpr Byte LF = 0x0A;

constexpr bool In(Byte c, Byte low, Byte high) { return c >= low && c <= high; }

const Byte* Bytes(const char* text) { return reinterpret_cast<const Byte*>(text); }
Byte* Bytes(char* text) { return reinterpret_cast<Byte*>(text); }

// The value of each hexadecimal digit, -1 for every other byte (the
// terminator too). A table, because the digits of percent-encoded kanji are
// random and branches on their ranges mispredict.
constexpr std::array<signed char, 256> MakeHexDigitTable() {
  std::array<signed char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = static_cast<signed char>(In(static_cast<Byte>(c), '0', '9')   ? c - '0'
                                        : In(static_cast<Byte>(c), 'A', 'F') ? c - 'A' + 10
                                        : In(static_cast<Byte>(c), 'a', 'f') ? c - 'a' + 10
                                                                             : -1);
  }
  return table;
}

constexpr std::array<signed char, 256> kHexDigit = MakeHexDigitTable();

// The byte that "%" c1 c2 stands for: row kEscapeRow[c1] (the first digit's
// value + 1, or 0 when c1 is no digit), column c2. Two look-ups per escape
// instead of arithmetic and branches, where percent-encoded kanji are nearly
// all escapes.
constexpr std::array<Byte, 256> MakeEscapeRowTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<Byte>(kHexDigit[c] + 1);
  return table;
}

constexpr std::array<Byte, 17 * 256> MakeEscapedByteTable() {
  std::array<Byte, 17 * 256> table{};
  for (int row = 0; row < 17; ++row) {
    for (int c2 = 0; c2 < 256; ++c2) {
      const int first = row - 1;
      const int second = kHexDigit[c2];
      const int value = first < 0 ? 0 : second < 0 ? first : first * 16 + second;
      table[row * 256 + c2] = value == 0 ? ' ' : static_cast<Byte>(value);
    }
  }
  return table;
}

constexpr std::array<Byte, 256> kEscapeRow = MakeEscapeRowTable();
constexpr std::array<Byte, 17 * 256> kEscapedByte = MakeEscapedByteTable();

// The escape sequence rules shared by SkipESCSeq and JIS2ShiftJIS.
bool IsRemovedAfterEsc(int ch) { return ch == '$' || ch == '('; }
int KanjiModeAfterEsc(int ch) { return (ch == '$' || ch == 'K') ? 1 : 0; }

// Every byte as itself, except "+" as a space.
constexpr std::array<Byte, 256> MakePlainByteTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c == '+' ? ' ' : static_cast<Byte>(c);
  return table;
}

constexpr std::array<Byte, 256> kPlainByte = MakePlainByteTable();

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

namespace {

// DecodeURL on a text; returns where its terminator goes.
Byte* DecodeUrlText(const Byte* s, Byte* d) {
  while (*s) {
    if (*s != '%') {
      *d++ = *s == '+' ? ' ' : *s;
      ++s;
      continue;
    }
    // Only read what stands before the terminator.
    const Byte c1 = s[1];
    if (!c1) {
      *d++ = ' ';
      break;
    }
    const Byte c2 = s[2];
    *d++ = kEscapedByte[kEscapeRow[c1] * 256u + c2];
    if (!c2) break;  // the text ends within the escape
    s += 3;
  }
  return d;
}

}  // namespace

void DecodeURL(const char* source, char* destination) noexcept {
  *DecodeUrlText(Bytes(source), Bytes(destination)) = 0;
}

namespace {

inline Byte EscapedByte(const Byte* escape) { return kEscapedByte[kEscapeRow[escape[1]] * 256u + escape[2]]; }

#if defined(__SSE2__)
// '+' as a space in 16 plain bytes.
inline __m128i PlusAsSpace(__m128i bytes) {
  const __m128i plus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+'));
  return _mm_or_si128(_mm_andnot_si128(plus, bytes), _mm_and_si128(plus, _mm_set1_epi8(' ')));
}

// The bulk of a value, 16 bytes at a time. Where escapes and plain bytes
// alternate at random (JIS text), a branch per byte on "%" mispredicts at
// every other step; here the escapes of a window are found as bits, and the
// walk from one to the next is bit arithmetic. Six escapes in a row, the
// usual form of encoded kanji, take one step. Stops where fewer than 34 bytes
// are left: a window, the digits of an escape at its end, and the 16 bytes
// that a plain run's copy reads. A run's copy stores 16 bytes whatever its
// length; since the result is never longer than what it was made of, every
// store stays within the first `length` bytes of the destination.
const Byte* DecodeUrlWindows(const Byte* s, const Byte* end, Byte*& d) {
  while (end - s >= 34) {
    unsigned escapes = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), _mm_set1_epi8('%'))));
    if ((escapes & 0x9249u) == 0x9249u) {  // at 0, 3, 6, 9, 12 and 15
      for (int k = 0; k < 6; ++k) d[k] = EscapedByte(s + 3 * k);
      d += 6;
      s += 18;
      continue;
    }
    unsigned next = 0;  // the first byte of the window not yet decoded
    for (; escapes; escapes &= escapes - 1) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(escapes));
      if (at < next) continue;  // a "%" that an escape before took as a digit
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                       PlusAsSpace(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + next))));
      d += at - next;
      *d++ = EscapedByte(s + at);
      next = at + 3;
    }
    if (next < 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                       PlusAsSpace(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + next))));
      d += 16 - next;
      next = 16;
    }
    s += next;
  }
  return s;
}
#else
const Byte* DecodeUrlWindows(const Byte* s, const Byte*, Byte*&) { return s; }
#endif

}  // namespace

std::size_t DecodeURL(const char* source, std::size_t length, char* destination) noexcept {
  const Byte* s = Bytes(source);
  const Byte* const end = s + length;
  Byte* d = Bytes(destination);
  s = DecodeUrlWindows(s, end, d);
  // While three bytes are left, an escape may read s[1] and s[2] without
  // looking for the terminator first.
  while (end - s >= 3) {
    if (*s == '%') {
      *d++ = kEscapedByte[kEscapeRow[s[1]] * 256u + s[2]];
      s += 3;
    } else {
      *d++ = kPlainByte[*s++];
    }
  }
  // The last bytes as a text of their own, terminator and all.
  Byte tail[3] = {};
  std::memcpy(tail, s, static_cast<std::size_t>(end - s));
  d = DecodeUrlText(tail, d);
  *d = 0;
  return static_cast<std::size_t>(d - Bytes(destination));
}

namespace {

// Rule d's look-ahead after a lead 0xA1..0xDF and a partner 0xE0..0xEF.
// Returns the position after the last consumed byte; stops on the
// terminator without consuming it.
const Byte* LookAhead(const Byte* p, int& v) {
  while (*p >= 0x40 && v == KC_EUC_OR_SJIS) {
    if (In(*p, 0x81, 0x8D) || In(*p, 0x8F, 0x9F)) {
      v = KC_SJIS;
    } else if (*p == 0xFD || *p == 0xFE) {
      v = KC_EUC;
    }
    ++p;
  }
  if (v == KC_EUC_OR_SJIS && *p) ++p;  // the byte below 0x40 is passed over
  return p;
}

// Applies the first matching rule to the byte at p; returns the position
// after the bytes it consumed, never past the terminator.
const Byte* DetectStep(const Byte* p, int& v) {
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
      return LookAhead(p + 2, v);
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

int DetectCode(const char* text) noexcept {
  int v = KC_NONE;
  const Byte* p = Bytes(text);
  while ((v == KC_EUC_OR_SJIS || v == KC_NONE) && *p) p = DetectStep(p, v);
  return v;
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

void EUC2ShiftJIS(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  while (*s) {
    const Byte e1 = s[0];
    const Byte e2 = s[1];
    if (In(e1, 0xA1, 0xFE) && e2) {
      if (In(e2, 0xA1, 0xFE)) {
        WritePair(d, e1 - 0x80u, e2 - 0x80u);
      } else {
        *d++ = e1;
        *d++ = e2;
      }
      s += 2;
    } else if (e1 == 0x8E && e2) {
      if (!In(e2, 0xA1, 0xDF)) *d++ = e1;
      *d++ = e2;
      s += 2;
    } else {
      *d++ = e1;
      s += 1;
    }
  }
  *d = 0;
}

}  // namespace jconv
