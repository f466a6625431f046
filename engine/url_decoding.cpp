#include "engine/url_decoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/jconv.h"
#include "engine/percent_tables.h"
#include "engine/processor_features.h"
#include "engine/unseen.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_X86_VECTOR 1
#define KAIMOJI_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace jconv::url_decoding {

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

namespace {

// DecodeBytes, inline where a short part is taken byte by byte: most parts
// of a form are, and the call would cost more than a few of their bytes.
// An escape cut short by the end reads zero bytes for what is missing: as
// at a text's terminator, they are no digits.
[[gnu::always_inline]] inline Byte* WalkBytes(const Byte* s, std::size_t length, Byte* d) {
  const Byte* const end = s + length;
  // While an escape's digits lie within the bytes, no test for its end.
  const Byte* const last_whole = length >= 3 ? end - 2 : s;
  while (s < last_whole) {
    if (*s != '%') {
      *d++ = kPlainByte[*s++];
      continue;
    }
    *d++ = EscapedByte(s[1], s[2]);
    s += 3;
  }
  while (s < end) {
    if (*s != '%') {
      *d++ = kPlainByte[*s++];
      continue;
    }
    const std::size_t left = static_cast<std::size_t>(end - s);
    *d++ = EscapedByte(left > 1 ? s[1] : 0, left > 2 ? s[2] : 0);
    s += left > 3 ? 3 : left;
  }
  return d;
}

}  // namespace

Byte* DecodeBytes(const Byte* s, std::size_t length, Byte* d) { return WalkBytes(s, length, d); }

#if defined(KAIMOJI_X86_VECTOR)

// Where escapes and plain bytes alternate at random (JIS text), a branch per
// byte on "%" mispredicts at every other step. The vector walk decodes a
// window of 32 bytes as if every byte began an escape and as if none did,
// picks per byte, and packs the bytes that stay (all but the digits of
// escapes) to the front of each eight with one shuffle.
namespace {

constexpr std::size_t kWindow = kShortestVectorWalk;
// A window reads the first digit of an escape at its last byte too.
constexpr std::size_t kWindowReads = kWindow + 1;

using Bits = std::uint64_t;  // a window's bytes, one bit each, and two more

// For each set of kept bytes among eight (bit i for byte i), their positions
// packed to the front, and the same for the second eight of 16 (8 more).
struct Packing {
  std::array<std::array<Byte, 8>, 256> order{};
  std::array<std::array<Byte, 8>, 256> second_order{};
};

constexpr Packing MakePacking() {
  Packing packing;
  for (unsigned kept = 0; kept < 256; ++kept) {
    Byte n = 0;
    for (Byte i = 0; i < 8; ++i) {
      if (kept & (1u << i)) {
        packing.order[kept][n] = i;
        packing.second_order[kept][n++] = static_cast<Byte>(i + 8);
      }
    }
  }
  return packing;
}

constexpr Packing kPacking = MakePacking();

// Hexadecimal digits by their nibbles: a byte is one when the classes of its
// high and its low nibble share a bit (1 for '0'..'9', 2 for 'A'..'F' and
// 'a'..'f'); its value is the low nibble, 9 more for a letter.
constexpr std::array<Byte, 16> kHighClass = {0, 0, 0, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<Byte, 16> kLowClass = {1, 3, 3, 3, 3, 3, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0};
constexpr std::array<Byte, 16> kLetterAdd = {0, 0, 0, 0, 9, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0};

KAIMOJI_AVX2 inline __m256i Load(const Byte* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

// The bytes a window's arithmetic needs in every place.
struct WindowLanes {
  Lanes nibble = Repeated(0x0F);
  Lanes high_nibble = Repeated(0xF0);
  Lanes space = Repeated(' ');
  Lanes percent = Repeated('%');
  Lanes plus = Repeated('+');
  Lanes plus_to_space = Repeated('+' ^ ' ');
};

inline constexpr WindowLanes kWindowLanes{};

// One of them, read from memory (Unseen): a value's one or last window
// would build each again from a general register.
KAIMOJI_AVX2 inline __m256i Lane(Lanes WindowLanes::*lanes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>((Unseen(kWindowLanes).*lanes).bytes));
}

// A table of 16 bytes in both halves, for byte shuffles that look up each
// half on its own.
constexpr Lanes InBothHalves(const std::array<Byte, 16>& table) {
  Lanes lanes{};
  for (int i = 0; i < 32; ++i) lanes.bytes[i] = table[i % 16];
  return lanes;
}

inline constexpr Lanes kHighClassLanes = InBothHalves(kHighClass);
inline constexpr Lanes kLowClassLanes = InBothHalves(kLowClass);
inline constexpr Lanes kLetterAddLanes = InBothHalves(kLetterAdd);

// One of them in one load: a window on its own reads it from memory, a
// loop of windows keeps it in a register.
KAIMOJI_AVX2 inline __m256i Table(const Lanes& table) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(table.bytes));
}

// The bytes one place further on, a zero byte after the last.
KAIMOJI_AVX2 inline __m256i ShiftedByOne(__m256i v) {
  return _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 1);
}

// The same with the first byte of `after` behind the last.
KAIMOJI_AVX2 inline __m256i ShiftedByOne(__m256i v, __m256i after) {
  return _mm256_alignr_epi8(_mm256_permute2x128_si256(v, after, 0x21), v, 1);
}

// Each byte's value as a hexadecimal digit; invalid marks the bytes that are
// none.
KAIMOJI_AVX2 inline __m256i HexValues(__m256i c, __m256i& invalid) {
  const __m256i nibble = Lane(&WindowLanes::nibble);
  const __m256i low = _mm256_and_si256(c, nibble);
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(c, 4), nibble);
  const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(Table(kHighClassLanes), high),
                                           _mm256_shuffle_epi8(Table(kLowClassLanes), low));
  invalid = _mm256_cmpeq_epi8(classes, _mm256_setzero_si256());
  return _mm256_add_epi8(low, _mm256_shuffle_epi8(Table(kLetterAddLanes), high));
}

// What a "%" at each byte stands for, as in kEscapedByte, from the values
// (HexValues) of the bytes one place further on and two places on.
KAIMOJI_AVX2 inline __m256i EscapedFrom(__m256i first, __m256i invalid_first, __m256i second,
                                        __m256i invalid_second) {
  // Shifted in 16-bit lanes: the mask keeps a byte's bits out of the next.
  const __m256i both = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(first, 4), Lane(&WindowLanes::high_nibble)), second);
  const __m256i value = _mm256_andnot_si256(invalid_first, _mm256_blendv_epi8(both, first, invalid_second));
  const __m256i zero = _mm256_cmpeq_epi8(value, _mm256_setzero_si256());
  return _mm256_or_si256(value, _mm256_and_si256(zero, Lane(&WindowLanes::space)));
}

// What a "%" at each byte but the last stands for, from the bytes one place
// further on.
KAIMOJI_AVX2 inline __m256i EscapedBytes(__m256i next) {
  __m256i invalid_first;
  const __m256i first = HexValues(next, invalid_first);
  return EscapedFrom(first, invalid_first, ShiftedByOne(first), ShiftedByOne(invalid_first));
}

KAIMOJI_AVX2 inline __m256i PlusAsSpace(__m256i bytes) {
  const __m256i plus = _mm256_cmpeq_epi8(bytes, Lane(&WindowLanes::plus));
  return _mm256_xor_si256(bytes, _mm256_and_si256(plus, Lane(&WindowLanes::plus_to_space)));
}

// The escapes among the "%" bits of a window, given the bytes at its front
// that an escape of the window before took as digits (or that were done).
Bits Escapes(Bits percents, Bits taken) {
  Bits escapes = percents & ~taken;
  if ((escapes & ((escapes << 1) | (escapes << 2))) == 0) return escapes;
  // A "%" among the digits of another: settled in order.
  escapes = 0;
  for (Bits rest = percents & ~taken; rest; rest &= rest - 1) {
    const Bits bit = Bits{1} << __builtin_ctzll(rest);
    if (taken & bit) continue;
    escapes |= bit;
    taken |= (bit << 1) | (bit << 2);
  }
  return escapes;
}

// The kept bytes among the first `eights` eights of a window.
KAIMOJI_AVX2 inline std::size_t KeptBelow(Bits kept, int eights) {
  return static_cast<std::size_t>(__builtin_popcountll(kept & ((Bits{1} << (8 * eights)) - 1)));
}

// Packs the kept bytes of each eight of decoded to d, one after the other.
// Stores 32 bytes at d whatever it writes.
KAIMOJI_AVX2 inline void Pack(__m256i decoded, Bits kept, Byte*& d) {
  // The order of a half of 16 bytes, its two eights loaded into its two halves.
  const auto order = [](Bits sixteen) {
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.order[sixteen & 0xFFu].data()));
    const auto* const second = reinterpret_cast<const double*>(kPacking.second_order[(sixteen >> 8) & 0xFFu].data());
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(first), second));
  };
  const __m256i packed =
      _mm256_shuffle_epi8(decoded, _mm256_inserti128_si256(_mm256_castsi128_si256(order(kept)), order(kept >> 16), 1));
  const __m128i low = _mm256_castsi256_si128(packed);
  const __m128i high = _mm256_extracti128_si256(packed, 1);
  // Each eight lands after the kept bytes of those before it: counted from
  // the bits below it, so that no store waits on the one before.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), low);
  _mm_storeh_pd(reinterpret_cast<double*>(d + KeptBelow(kept, 1)), _mm_castsi128_pd(low));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d + KeptBelow(kept, 2)), high);
  _mm_storeh_pd(reinterpret_cast<double*>(d + KeptBelow(kept, 3)), _mm_castsi128_pd(high));
  d += KeptBelow(kept, 4);
}

// Decodes a window to d: bytes holds its 32 bytes, next the bytes one place
// further on; taken marks bytes at its front that are digits of an escape
// before, or done already, and becomes that for the next window. Returns how
// many bytes of input it took: an escape at its last byte is left to the
// next window, unless the window is the last.
KAIMOJI_AVX2 inline std::size_t DecodeWindow(__m256i bytes, __m256i next, Byte*& d, Bits& taken, bool last) {
  const __m256i is_percent = _mm256_cmpeq_epi8(bytes, Lane(&WindowLanes::percent));
  Bits escapes = Escapes(static_cast<std::uint32_t>(_mm256_movemask_epi8(is_percent)), taken);
  const Bits deferred = last ? 0 : escapes & (Bits{1} << (kWindow - 1));
  escapes ^= deferred;
  const std::size_t step = kWindow - static_cast<std::size_t>(deferred >> (kWindow - 1));
  const Bits digits = (escapes << 1) | (escapes << 2) | taken;
  taken = digits >> step;
  // A "%" that is a digit is dropped here, whatever it was decoded as.
  Pack(_mm256_blendv_epi8(PlusAsSpace(bytes), EscapedBytes(next), is_percent), ~(digits | deferred), d);
  return step;
}

// Two windows at s, loaded, with their "%" bits in one word.
struct TwoWindows {
  __m256i first, second, first_percent, second_percent;
  Bits percents;
};

KAIMOJI_AVX2 inline TwoWindows LoadTwoWindows(const Byte* s) {
  TwoWindows w;
  w.first = Load(s);
  w.second = Load(s + kWindow);
  w.first_percent = _mm256_cmpeq_epi8(w.first, Lane(&WindowLanes::percent));
  w.second_percent = _mm256_cmpeq_epi8(w.second, Lane(&WindowLanes::percent));
  w.percents = static_cast<std::uint32_t>(_mm256_movemask_epi8(w.first_percent)) |
               Bits{static_cast<std::uint32_t>(_mm256_movemask_epi8(w.second_percent))} << kWindow;
  return w;
}

// Decodes the two windows at s and packs the bytes that kept marks to d;
// second_next is the second window's bytes one place on. The first
// window's last escape takes its digit from the second window's values.
KAIMOJI_AVX2 inline void PackTwoWindows(const TwoWindows& w, const Byte* s, __m256i second_next, Bits kept,
                                        Byte*& d) {
  __m256i first_invalid;
  __m256i second_invalid;
  const __m256i first_values = HexValues(Load(s + 1), first_invalid);
  const __m256i second_values = HexValues(second_next, second_invalid);
  const __m256i first_escaped = EscapedFrom(first_values, first_invalid, ShiftedByOne(first_values, second_values),
                                            ShiftedByOne(first_invalid, second_invalid));
  const __m256i second_escaped =
      EscapedFrom(second_values, second_invalid, ShiftedByOne(second_values), ShiftedByOne(second_invalid));
  Pack(_mm256_blendv_epi8(PlusAsSpace(w.first), first_escaped, w.first_percent), kept, d);
  Pack(_mm256_blendv_epi8(PlusAsSpace(w.second), second_escaped, w.second_percent), kept >> kWindow, d);
}

// Two windows in one step, 64 bytes at s of which 65 are readable: their
// "%" bits in one word, so that the escapes and the digits are worked out
// once, and the first window's last escape takes its digit from the second
// window's values instead of waiting for the next step. Otherwise as
// DecodeWindow.
KAIMOJI_AVX2 inline std::size_t DecodeTwoWindows(const Byte* s, Byte*& d, Bits& taken) {
  const TwoWindows w = LoadTwoWindows(s);
  Bits escapes = Escapes(w.percents, taken);
  const Bits deferred = escapes & (Bits{1} << (2 * kWindow - 1));
  escapes ^= deferred;
  const Bits kept = ~((escapes << 1) | (escapes << 2) | taken | deferred);
  // The second digit of an escape at the 63rd byte lies behind the step; a
  // deferred "%" at the 64th leaves no escape at the 63rd.
  taken = (escapes >> (2 * kWindow - 2)) & 1;
  PackTwoWindows(w, s, Load(s + kWindow + 1), kept, d);
  return 2 * kWindow - static_cast<std::size_t>(deferred >> (2 * kWindow - 1));
}

// The last 64 bytes of a part of more than one window and at most two,
// ending at end and all readable, decoded as DecodeTwoWindows does, the bytes
// before the part marked done and a zero byte behind it as no digit.
KAIMOJI_AVX2 inline Byte* DecodeLastTwoWindows(const Byte* end, std::size_t length, Byte* d) {
  const Byte* const s = end - 2 * kWindow;
  const TwoWindows w = LoadTwoWindows(s);
  const Bits done = (Bits{1} << (2 * kWindow - length)) - 1;
  const Bits escapes = Escapes(w.percents, done);
  const Bits kept = ~((escapes << 1) | (escapes << 2) | done);
  PackTwoWindows(w, s, ShiftedByOne(w.second), kept, d);
  return d;
}

}  // namespace

// Sixteen whole escapes in a row ("%XY" with two hexadecimal digits each, as
// encoded kanji are) are decoded in one step of 48 bytes, their "%" and
// digits gathered by shuffles, instead of a window and a half.
constexpr std::size_t kEscapeRun = 48;

// For the 16 bytes of part `part` of the 48 and `field` (0 the "%", 1 the
// first digit, 2 the second), the shuffle that puts the byte of escape k at
// place k, a zero where escape k lies in another part.
constexpr std::array<std::array<std::array<Byte, 16>, 3>, 3> MakeGathers() {
  std::array<std::array<std::array<Byte, 16>, 3>, 3> gathers{};
  for (int part = 0; part < 3; ++part) {
    for (int field = 0; field < 3; ++field) {
      for (int k = 0; k < 16; ++k) {
        const int at = 3 * k + field - 16 * part;
        gathers[part][field][k] = at >= 0 && at < 16 ? static_cast<Byte>(at) : 0x80;
      }
    }
  }
  return gathers;
}

constexpr auto kGathers = MakeGathers();

KAIMOJI_AVX2 inline __m128i GatherPart(const __m128i (&parts)[3], int part, int field) {
  return _mm_shuffle_epi8(parts[part], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kGathers[part][field].data())));
}

KAIMOJI_AVX2 inline __m128i Gather(const __m128i (&parts)[3], int field) {
  return _mm_or_si128(_mm_or_si128(GatherPart(parts, 0, field), GatherPart(parts, 1, field)), GatherPart(parts, 2, field));
}

// Decodes the kEscapeRun bytes at s to d when they are sixteen whole
// escapes; false, with nothing written, when they are not.
KAIMOJI_AVX2 inline bool DecodeEscapeRun(const Byte* s, Byte*& d) {
  // Most texts that begin with no such run show it in their first escapes.
  if (s[0] != '%' || s[3] != '%' || s[6] != '%' || s[9] != '%') return false;
  const __m128i parts[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32))};
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(Gather(parts, 0), _mm_set1_epi8('%'))) != 0xFFFF) return false;
  __m256i invalid;
  const __m256i values = HexValues(_mm256_set_m128i(Gather(parts, 2), Gather(parts, 1)), invalid);
  if (_mm256_movemask_epi8(invalid)) return false;
  const __m128i first = _mm256_castsi256_si128(values);
  const __m128i byte = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(first, 4), _mm_set1_epi8(-16)),
                                    _mm256_extracti128_si256(values, 1));
  const __m128i zero = _mm_cmpeq_epi8(byte, _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(byte, _mm_and_si128(zero, _mm_set1_epi8(' '))));
  d += 16;
  return true;
}

// Decodes the runs of sixteen whole escapes at s to d while they last;
// returns where they end.
KAIMOJI_AVX2 inline const Byte* DecodeEscapeRuns(const Byte* s, const Byte* end, Byte*& d) {
  while (static_cast<std::size_t>(end - s) >= kEscapeRun && DecodeEscapeRun(s, d)) s += kEscapeRun;
  return s;
}

// The result never outgrows what it was made of, so a window's stores stay
// within 32 bytes behind the input consumed. The last window is the value's
// last 32 bytes, those done already marked as taken; a zero byte stands for
// what follows them, as no digit, as the end of a text is none. Two windows
// a step where kPairs.
template <bool kPairs>
[[gnu::always_inline]] KAIMOJI_AVX2 inline Byte* DecodeWindows(const Byte* s, const Byte* end, Byte* d) {
  Bits taken = 0;
  if constexpr (kPairs) {
    while (static_cast<std::size_t>(end - s) >= kWindow + kWindowReads) s += DecodeTwoWindows(s, d, taken);
  }
  while (static_cast<std::size_t>(end - s) >= kWindowReads) s += DecodeWindow(Load(s), Load(s + 1), d, taken, false);
  if (s < end) {
    const std::size_t done = kWindow - static_cast<std::size_t>(end - s);
    taken = (taken << done) | ((Bits{1} << done) - 1);
    const __m256i bytes = Load(end - kWindow);
    DecodeWindow(bytes, ShiftedByOne(bytes), d, taken, true);
  }
  return d;
}

KAIMOJI_AVX2 Byte* DecodeBytesVector(const Byte* s, std::size_t length, Byte* d) {
  if (length < kShortestVectorWalk) return DecodeBytes(s, length, d);
  const Byte* const end = s + length;
  // Encoded kanji are escapes from the value's start: runs of them first.
  const Byte* const rest = DecodeEscapeRuns(s, end, d);
  return DecodeWindows<true>(rest, end, d);
}

// The window that ends at the end, its bytes before the source marked done.
// Not inlined into DecodeBytesVectorInMessage, whose loops need registers
// that a short value would then save and restore.
[[gnu::noinline]] KAIMOJI_AVX2 Byte* DecodeBytesVectorInText(const Byte* s, std::size_t length, Byte* d) {
  if (length >= kWindow) return DecodeBytesVector(s, length, d);
  if (length == 0) return d;
  Bits taken = (Bits{1} << (kWindow - length)) - 1;
  const __m256i bytes = Load(s + length - kWindow);
  DecodeWindow(bytes, ShiftedByOne(bytes), d, taken, true);
  return d;
}

KAIMOJI_AVX2 Byte* DecodeBytesVectorInPart(const Byte* s, std::size_t length, std::size_t readable_before, Byte* d) {
  if (length <= kWindow || length > 2 * kWindow || readable_before < 2 * kWindow - length) {
    return DecodeBytesVectorInText(s, length, d);
  }
  // Encoded kanji are escapes from the part's start: a run of them, and the
  // rest in the window that ends with it, takes less than two windows.
  if (length >= kEscapeRun && DecodeEscapeRun(s, d)) {
    const std::size_t rest = length - kEscapeRun;
    return rest < kShortestWindowInText ? DecodeBytes(s + kEscapeRun, rest, d)
                                        : DecodeBytesVectorInText(s + kEscapeRun, rest, d);
  }
  return DecodeLastTwoWindows(s + length, length, d);
}

// A value of a message whose runs of whole escapes are not worth a try
// (mostly JIS), two windows a step. Out of line: the registers and the stack
// frame of that step would cost the other values more than the call.
[[gnu::noinline]] KAIMOJI_AVX2 Byte* DecodeWithoutRuns(const Byte* s, const Byte* end, Byte* d) {
  return DecodeWindows<true>(s, end, d);
}

KAIMOJI_AVX2 Byte* DecodeBytesVectorInMessage(const Byte* s, std::size_t length, Byte* d, EscapeRuns& runs) {
  if (length < kEscapeRun) return DecodeBytesVectorInText(s, length, d);
  const Byte* const end = s + length;
  if (!runs.Worth()) return DecodeWithoutRuns(s, end, d);
  const Byte* const rest = DecodeEscapeRuns(s, end, d);
  runs.Saw(rest != s);
  return DecodeWindows<false>(rest, end, d);
}

bool VectorWalkAvailable() { return ProcessorHasAvx2(); }

#else

Byte* DecodeBytesVector(const Byte* s, std::size_t length, Byte* d) { return DecodeBytes(s, length, d); }
Byte* DecodeBytesVectorInText(const Byte* s, std::size_t length, Byte* d) { return DecodeBytes(s, length, d); }
Byte* DecodeBytesVectorInPart(const Byte* s, std::size_t length, std::size_t, Byte* d) {
  return DecodeBytes(s, length, d);
}
Byte* DecodeBytesVectorInMessage(const Byte* s, std::size_t length, Byte* d, EscapeRuns&) {
  return DecodeBytes(s, length, d);
}
bool VectorWalkAvailable() { return false; }

#endif

}  // namespace jconv::url_decoding

namespace jconv {

void DecodeURL(const char* source, char* destination) noexcept {
  *url_decoding::DecodeText(reinterpret_cast<const url_decoding::Byte*>(source),
                            reinterpret_cast<url_decoding::Byte*>(destination)) = 0;
}

namespace {

// Asked once, not at every text.
const bool kVectorWalk = url_decoding::VectorWalkAvailable();

}  // namespace

std::size_t DecodeURL(const char* source, std::size_t length, char* destination) noexcept {
  using namespace url_decoding;
  const auto* const s = reinterpret_cast<const Byte*>(source);
  Byte* const d = reinterpret_cast<Byte*>(destination);
  Byte* const end = length >= kShortestVectorWalk && kVectorWalk ? DecodeBytesVector(s, length, d)
                                                                 : DecodeBytes(s, length, d);
  *end = 0;
  return static_cast<std::size_t>(end - d);
}

std::size_t DecodeURL(const char* source, std::size_t length, std::size_t readable_before,
                      char* destination) noexcept {
  using namespace url_decoding;
  const auto* const s = reinterpret_cast<const Byte*>(source);
  Byte* const d = reinterpret_cast<Byte*>(destination);
  // Windows where the bytes before fill them up; the fewest bytes go byte
  // by byte all the same.
  const bool window = length >= kShortestVectorWalk ||
                      (length >= kShortestWindowInText && readable_before >= kShortestVectorWalk - length);
  Byte* const end =
      window && kVectorWalk ? DecodeBytesVectorInPart(s, length, readable_before, d) : WalkBytes(s, length, d);
  *end = 0;
  return static_cast<std::size_t>(end - d);
}

}  // namespace jconv
