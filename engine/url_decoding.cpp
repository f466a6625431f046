#include "url_decoding.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_X86_VECTOR 1
#define KAIMOJI_SSSE3 __attribute__((target("ssse3")))
#include <tmmintrin.h>
#endif

namespace jconv::url_decoding {
namespace {

constexpr bool In(Byte c, Byte low, Byte high) { return c >= low && c <= high; }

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
// instead of arithmetic and branches.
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

// Every byte as itself, except "+" as a space.
constexpr std::array<Byte, 256> MakePlainByteTable() {
  std::array<Byte, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c == '+' ? ' ' : static_cast<Byte>(c);
  return table;
}

constexpr std::array<Byte, 256> kPlainByte = MakePlainByteTable();

inline Byte EscapedByte(Byte c1, Byte c2) { return kEscapedByte[kEscapeRow[c1] * 256u + c2]; }

}  // namespace

Byte* DecodeText(const Byte* s, Byte* d) {
  while (*s) {
    if (*s != '%') {
      *d++ = kPlainByte[*s++];
      continue;
    }
    // Only read what stands before the terminator.
    const Byte c1 = s[1];
    if (!c1) {
      *d++ = ' ';
      break;
    }
    const Byte c2 = s[2];
    *d++ = EscapedByte(c1, c2);
    if (!c2) break;  // the text ends within the escape
    s += 3;
  }
  return d;
}

Byte* DecodeBytes(const Byte* s, std::size_t length, Byte* d) {
  const Byte* const end = s + length;
  // While three bytes are left, an escape may read s[1] and s[2] without
  // looking for the terminator first.
  while (end - s >= 3) {
    if (*s == '%') {
      *d++ = EscapedByte(s[1], s[2]);
      s += 3;
    } else {
      *d++ = kPlainByte[*s++];
    }
  }
  // The last bytes as a text of their own, terminator and all.
  Byte tail[3] = {};
  std::memcpy(tail, s, static_cast<std::size_t>(end - s));
  return DecodeText(tail, d);
}

#if defined(KAIMOJI_X86_VECTOR)

// Where escapes and plain bytes alternate at random (JIS text), a branch per
// byte on "%" mispredicts at every other step. The vector walk decodes a
// window of 16 bytes as if every byte began an escape and as if none did,
// picks per byte, and packs the bytes that stay (all but the digits of
// escapes) to the front with one shuffle.
namespace {

constexpr std::size_t kWindow = 16;
// A window reads the two digits of an escape at its last byte too.
constexpr std::size_t kWindowReads = kWindow + 2;

// For each set of kept bytes among eight (bit i for byte i), their positions
// packed to the front, and their number.
struct Packing {
  std::array<std::array<Byte, 8>, 256> order{};
  std::array<Byte, 256> count{};
};

constexpr Packing MakePacking() {
  Packing packing;
  for (unsigned kept = 0; kept < 256; ++kept) {
    Byte n = 0;
    for (Byte i = 0; i < 8; ++i) {
      if (kept & (1u << i)) packing.order[kept][n++] = i;
    }
    packing.count[kept] = n;
  }
  return packing;
}

constexpr Packing kPacking = MakePacking();

KAIMOJI_SSSE3 inline __m128i Load(const Byte* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// mask ? a : b, per byte.
KAIMOJI_SSSE3 inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Unsigned c <= limit, per byte.
KAIMOJI_SSSE3 inline __m128i AtMost(__m128i c, char limit) {
  return _mm_cmpeq_epi8(_mm_min_epu8(c, _mm_set1_epi8(limit)), c);
}

// Each byte's value as a hexadecimal digit; valid marks the digits.
KAIMOJI_SSSE3 inline __m128i HexValues(__m128i c, __m128i& valid) {
  const __m128i digit = _mm_sub_epi8(c, _mm_set1_epi8('0'));
  const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  const __m128i is_digit = AtMost(digit, 9);
  const __m128i is_letter = AtMost(letter, 5);
  valid = _mm_or_si128(is_digit, is_letter);
  return Select(is_digit, digit, _mm_add_epi8(letter, _mm_set1_epi8(10)));
}

// What "%" first second stands for, per byte, as in kEscapedByte.
KAIMOJI_SSSE3 inline __m128i EscapedBytes(__m128i first, __m128i second) {
  __m128i valid1, valid2;
  const __m128i high = HexValues(first, valid1);
  const __m128i low = HexValues(second, valid2);
  // Shifted in 16-bit lanes: the mask keeps a byte's bits out of the next.
  const __m128i both = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(high, 4), _mm_set1_epi8(-16)), low);
  const __m128i value = _mm_and_si128(valid1, Select(valid2, both, high));
  const __m128i zero = _mm_cmpeq_epi8(value, _mm_setzero_si128());
  return _mm_or_si128(value, _mm_and_si128(zero, _mm_set1_epi8(' ')));
}

KAIMOJI_SSSE3 inline __m128i PlusAsSpace(__m128i bytes) {
  return Select(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')), _mm_set1_epi8(' '), bytes);
}

// The escapes among the "%" bits of a window, given the bytes at its front
// that an escape of the window before took as digits.
unsigned Escapes(unsigned percents, unsigned taken) {
  unsigned escapes = percents & ~taken;
  if ((escapes & ((escapes << 1) | (escapes << 2))) == 0) return escapes;
  // A "%" among the digits of another: settled in order.
  escapes = 0;
  for (unsigned rest = percents & ~taken; rest; rest &= rest - 1) {
    const unsigned bit = 1u << __builtin_ctz(rest);
    if (taken & bit) continue;
    escapes |= bit;
    taken |= (bit << 1) | (bit << 2);
  }
  return escapes;
}

// Whether the window at s is six escapes in a row, as encoded kanji are:
// table look-ups decode those faster than the general window.
KAIMOJI_SSSE3 inline bool SixEscapes(const Byte* s) {
  const unsigned percents = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(s), _mm_set1_epi8('%'))));
  return (percents & 0x9249u) == 0x9249u;  // at 0, 3, 6, 9, 12 and 15
}

// Decodes a window into d, of its bytes only those in `within`: bytes holds
// its 16 bytes, first and second the bytes one and two places further on.
// Returns the number of bytes written; stores 16 at d whatever that number.
// taken carries the digits of escapes into the next window.
KAIMOJI_SSSE3 inline std::size_t DecodeWindow(__m128i bytes, __m128i first, __m128i second, Byte* d,
                                              unsigned& taken, unsigned within) {
  const __m128i is_percent = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('%'));
  const unsigned escapes = Escapes(static_cast<unsigned>(_mm_movemask_epi8(is_percent)), taken);
  const unsigned digits = (escapes << 1) | (escapes << 2) | taken;
  taken = digits >> kWindow;
  const unsigned kept = ~digits & within;
  // A "%" that is a digit is dropped below, whatever it was decoded as.
  const __m128i decoded = Select(is_percent, EscapedBytes(first, second), PlusAsSpace(bytes));
  const unsigned front = kept & 0xFFu;
  const unsigned back = (kept >> 8) & 0xFFu;
  const __m128i order =
      _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[front].data())),
                         _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[back].data())),
                                      _mm_set1_epi8(8)));
  const __m128i packed = _mm_shuffle_epi8(decoded, order);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), packed);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d + kPacking.count[front]), _mm_unpackhi_epi64(packed, packed));
  return kPacking.count[front] + kPacking.count[back];
}

}  // namespace

// The positions of the last `left` bytes of a 16-byte load brought to its
// front, the rest zero: kTailOrder + 16 - left.
constexpr std::array<Byte, 2 * kWindow> MakeTailOrder() {
  std::array<Byte, 2 * kWindow> order{};
  for (std::size_t i = 0; i < 2 * kWindow; ++i) order[i] = i < kWindow ? static_cast<Byte>(i) : 0x80;
  return order;
}

constexpr std::array<Byte, 2 * kWindow> kTailOrder = MakeTailOrder();

// The result never outgrows what it was made of, so a window's stores stay
// within 16 bytes behind the input consumed. The last bytes are read by
// loads that end at the value's end, moved to the front and zero-padded: a
// zero byte is no digit, as the end of a text is none.
KAIMOJI_SSSE3 Byte* DecodeBytesVector(const Byte* s, std::size_t length, Byte* d) {
  if (length < kWindow) return DecodeBytes(s, length, d);
  const Byte* const end = s + length;
  unsigned taken = 0;
  while (static_cast<std::size_t>(end - s) >= kWindowReads) {
    if (taken == 0 && SixEscapes(s)) {
      for (int k = 0; k < 6; ++k) d[k] = EscapedByte(s[3 * k + 1], s[3 * k + 2]);
      d += 6;
      s += 18;
      continue;
    }
    d += DecodeWindow(Load(s), Load(s + 1), Load(s + 2), d, taken, 0xFFFFu);
    s += kWindow;
  }
  std::size_t left = static_cast<std::size_t>(end - s);
  if (left == kWindow + 1) {
    const __m128i next = Load(s + 1);
    d += DecodeWindow(Load(s), next, _mm_srli_si128(next, 1), d, taken, 0xFFFFu);
    left = 1;
  }
  if (left) {
    const __m128i last = _mm_shuffle_epi8(Load(end - kWindow), Load(kTailOrder.data() + kWindow - left));
    d += DecodeWindow(last, _mm_srli_si128(last, 1), _mm_srli_si128(last, 2), d, taken, (1u << left) - 1);
  }
  return d;
}

bool VectorWalkAvailable() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return available;
}

#else

Byte* DecodeBytesVector(const Byte* s, std::size_t length, Byte* d) { return DecodeBytes(s, length, d); }
bool VectorWalkAvailable() { return false; }

#endif

}  // namespace jconv::url_decoding
