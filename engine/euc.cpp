#include <cstddef>
#include <cstdint>

#include "engine/jconv.h"
#include "engine/jis_pairs.h"
#include "engine/length_form_loop.h"
#include "engine/processor_features.h"
#include "engine/room_forms.h"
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

#if defined(KAIMOJI_JIS_AVX2)
KAIMOJI_JIS_AVX2 std::uint64_t Bits(__m256i v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }

KAIMOJI_JIS_AVX2 std::uint64_t InRange(__m256i bytes, int low, int high) {
  const __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(low)));
  return Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(static_cast<char>(high - low))), offset));
}

// The 32 bits of m as bytes: 0xFF where a bit is set.
KAIMOJI_JIS_AVX2 __m256i ByteMask(std::uint64_t m) {
  const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(m)),
                                             _mm256_setr_epi64x(0, 0x0101010101010101, 0x0202020202020202,
                                                                0x0303030303030303));
  const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201u));
  return _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
}

// The bytes of a window that begin a step of two, as bits: the bytes of
// `leads` at an even distance from the start of their run of leads. A run
// that starts at an even place is cleared by adding its lowest bit.
std::uint64_t PairStarts(std::uint64_t leads) {
  constexpr std::uint64_t kEven = 0x55555555u;
  const std::uint64_t run_starts = leads & ~(leads << 1);
  const std::uint64_t even_runs = leads & ~(leads + (run_starts & kEven));
  return (even_runs & kEven) | (leads & ~even_runs & ~kEven);
}

// For each mask of eight bytes to drop, the places of those kept, in order.
struct PackOrders {
  std::uint64_t order[256];
  constexpr PackOrders() : order() {
    for (unsigned dropped = 0; dropped < 256; ++dropped) {
      std::uint64_t places = 0;
      unsigned kept = 0;
      for (unsigned place = 0; place < 8; ++place) {
        if (!((dropped >> place) & 1)) places |= std::uint64_t{place} << (8 * kept++);
      }
      order[dropped] = places;
    }
  }
};
constexpr PackOrders kPackOrders;

// Stores the 16 bytes of v at d without those marked in the low 16 bits of
// dropped, eight at a time, and moves d past them.
KAIMOJI_JIS_AVX2 void StoreKept(Byte*& d, __m128i v, std::uint64_t dropped) {
  const unsigned low = dropped & 0xFFu;
  const unsigned high = (dropped >> 8) & 0xFFu;
  const __m128i order = _mm_set_epi64x(static_cast<long long>(kPackOrders.order[high] + 0x0808080808080808u),
                                       static_cast<long long>(kPackOrders.order[low]));
  const __m128i packed = _mm_shuffle_epi8(v, order);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), packed);
  d += 8 - __builtin_popcount(low);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_unpackhi_epi64(packed, packed));
  d += 8 - __builtin_popcount(high);
}

// The steps on the 32 bytes at at, of which the first `done` were converted
// already to the `done` bytes before d (they are stored again as they are);
// the window's bytes are all in the text. A step that begins at the last
// byte and has its second behind the window is left to the next, unless the
// text ends there. Returns the bytes taken from at + done.
template <bool kLast>
KAIMOJI_JIS_AVX2 std::size_t WideWindow(const Byte* at, std::size_t done, Byte*& d) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const std::uint64_t kanji = InRange(bytes, 0xA1, 0xFE);
  if (!kLast && kanji == 0xFFFFFFFFu) {  // sixteen kanji, the commonest window
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                        JisPairsToShiftJis(_mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80)))));
    d += 32;
    return 32;
  }
  const std::uint64_t kana_lead = Bits(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x8E))));
  const std::uint64_t starts = PairStarts((kanji | kana_lead) & (~std::uint64_t{0} << done));
  const std::uint64_t converted = starts & kanji & (kanji >> 1);
  const std::uint64_t dropped = starts & kana_lead & (InRange(bytes, 0xA1, 0xDF) >> 1);
  __m256i out = bytes;
  if (converted) {
    const __m256i rows = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80)));
    // Each byte's row: the byte before it, the first's from below the window.
    const __m256i before = _mm256_alignr_epi8(rows, _mm256_permute2x128_si256(rows, rows, 0x08), 15);
    const __m256i odd_row = _mm256_cmpeq_epi8(_mm256_and_si256(before, _mm256_set1_epi8(1)), _mm256_set1_epi8(1));
    out = _mm256_blendv_epi8(out, JisTrails(rows, odd_row), ByteMask(converted << 1));
    out = _mm256_blendv_epi8(out, JisLeads(rows), ByteMask(converted));
  }
  Byte* const to = d - done;
  if (kLast) {
    const __m256i kept = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
    out = _mm256_blendv_epi8(out, kept, ByteMask(~(~std::uint64_t{0} << done)));
  }
  const std::size_t taken = 32 - done - (kLast ? 0 : static_cast<std::size_t>(starts >> 31));
  if (!dropped) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), out);
    d += taken;
    return taken;
  }
  d = to;
  StoreKept(d, _mm256_castsi256_si128(out), dropped);
  StoreKept(d, _mm256_extracti128_si256(out, 1), dropped >> 16);
  d -= 32 - done - taken;  // the step left to the next window
  return taken;
}

// Each byte of a window's the byte before it, the first's the last of the
// window before.
KAIMOJI_JIS_AVX2 __m256i ByteBefore(__m256i window, __m256i window_before) {
  return _mm256_alignr_epi8(window, _mm256_permute2x128_si256(window, window_before, 0x03), 15);
}

// The bits of one window that its steps are found from.
struct WindowBits {
  std::uint64_t kanji;      // 0xA1..0xFE
  std::uint64_t kana;       // 0xA1..0xDF, half-width katakana after a 0x8E
  std::uint64_t kana_lead;  // 0x8E
};

KAIMOJI_JIS_AVX2 WindowBits BitsAt(const Byte* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return {InRange(bytes, 0xA1, 0xFE), InRange(bytes, 0xA1, 0xDF),
          Bits(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x8E))))};
}

// The windows of 32 bytes at s that have a whole window behind them in the
// text, each taken whole: a step that begins at a window's last byte
// carries into the next, whose first byte it takes. So the next window's
// place never waits on this one's bytes, only the carry does. The bits of
// the window behind are found a turn ahead, for the pair at the last byte.
// Returns the bytes taken, up to the first that begins a step of its own;
// d moves past their result.
KAIMOJI_JIS_AVX2 std::size_t FixedWindows(const Byte* s, std::size_t length, Byte*& d) {
  if (length < 64) return 0;
  const __m256i offset = _mm256_set1_epi8(static_cast<char>(0x80));
  const PairLanes& k = Unseen(kPairLanes);  // short of registers: read, not built again
  std::size_t i = 0;
  std::uint64_t carry = 0;         // the window's first byte is a step's second
  std::uint64_t last_dropped = 0;  // the last window's last byte, a 0x8E, dropped
  __m256i before_rows = _mm256_setzero_si256();   // the window before's
  __m256i before_leads = _mm256_setzero_si256();  // ... the leads it converted, as bytes
  WindowBits bits = BitsAt(s);
  for (; length - i >= 64; i += 32) {
    const Byte* const at = s + i;
    const WindowBits behind = BitsAt(at + 32);
    const std::uint64_t kanji = bits.kanji | behind.kanji << 32;
    const std::uint64_t kana = bits.kana | behind.kana << 32;
    const std::uint64_t kana_lead = bits.kana_lead;
    const std::uint64_t leads = bits.kanji | kana_lead;
    bits = behind;
    // The carry shifts the steps of the run of leads at the window's start
    // by one place: its bits turn over. By a mask, not a branch, for the
    // carry is as random as the text.
    const std::uint64_t free_starts = PairStarts(leads);
    const std::uint64_t first_run = leads & ~(leads + 1);
    const std::uint64_t starts = free_starts ^ (first_run & (0 - carry));
    carry = (free_starts >> 31) ^ (carry & first_run >> 31);
    const std::uint64_t converted = starts & kanji & (kanji >> 1);
    const std::uint64_t dropped = starts & kana_lead & (kana >> 1);
    last_dropped = dropped >> 31;
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i rows = _mm256_sub_epi8(bytes, offset);
    const __m256i before = ByteBefore(rows, before_rows);
    before_rows = rows;
    const __m256i odd_row = _mm256_cmpeq_epi8(_mm256_and_si256(before, _mm256_set1_epi8(1)), _mm256_set1_epi8(1));
    const __m256i lead_bytes = ByteMask(converted);
    __m256i out = _mm256_blendv_epi8(bytes, JisTrails(rows, odd_row, k), ByteBefore(lead_bytes, before_leads));
    before_leads = lead_bytes;
    out = _mm256_blendv_epi8(out, JisLeads(rows, k), lead_bytes);
    if (!dropped) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
      d += 32;
    } else {
      StoreKept(d, _mm256_castsi256_si128(out), dropped);
      StoreKept(d, _mm256_extracti128_si256(out, 1), dropped >> 16);
    }
  }
  // A step carried out of the last window is taken again whole after it:
  // its lead's result, one byte unless it was a dropped 0x8E, is taken back.
  d -= carry & ~last_dropped;
  return i - carry;
}

// The length form on a text of 32 bytes or more, to d.
KAIMOJI_JIS_AVX2 Byte* ConvertWide(const Byte* s, std::size_t length, Byte* d) {
  Byte* const start = d;
  std::size_t i = FixedWindows(s, length, d);
  while (length - i >= 32) i += WideWindow<false>(s + i, 0, d);
  if (i == length) return d;
  // The last window ends with the text and begins among the bytes done;
  // their result must be at least as long as the overlap.
  const std::size_t overlap = 32 - (length - i);
  if (static_cast<std::size_t>(d - start) >= overlap) {
    WideWindow<true>(s + length - 32, overlap, d);
    return d;
  }
  while (i < length) i += EucStep(s[i], i + 1 < length ? s[i + 1] : 0, d);
  return d;
}

// Stores the halves of a window at d and at d + back_at.
KAIMOJI_JIS_AVX2 void StoreHalves(Byte* d, std::size_t back_at, __m256i window) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(window));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + back_at), _mm256_extracti128_si256(window, 1));
}

// The length form on a text of 16 to 31 bytes, to d, in one window made of
// its first 16 bytes and its last 16, which overlap. The steps are found on
// the text's places; each half converts its bytes, and the last half's
// result is stored from where its first byte's lands, so that the bytes the
// halves share are stored twice alike.
KAIMOJI_JIS_AVX2 Byte* ConvertInOneWindow(const Byte* s, std::size_t length, Byte* d) {
  const std::size_t back_at = length - 16;
  const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + back_at));
  const __m256i bytes = _mm256_set_m128i(back, front);
  // Bits of the window's bytes as bits of the text's places, and back.
  const auto text_bits = [back_at](std::uint64_t window) { return (window & 0xFFFFu) | (window >> 16 << back_at); };
  const auto window_bits = [back_at](std::uint64_t text) {
    return (text & 0xFFFFu) | ((text >> back_at & 0xFFFFu) << 16);
  };
  const std::uint64_t kanji = text_bits(InRange(bytes, 0xA1, 0xFE));
  if (kanji == ~(~std::uint64_t{0} << length) && length % 2 == 0) {  // whole kanji pairs, the commonest value
    StoreHalves(d, back_at, JisPairsToShiftJis(_mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80)))));
    return d + length;
  }
  const std::uint64_t kana_lead = text_bits(Bits(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x8E)))));
  const std::uint64_t starts = PairStarts(kanji | kana_lead);
  const std::uint64_t converted = starts & kanji & (kanji >> 1);
  const std::uint64_t dropped = starts & kana_lead & (text_bits(InRange(bytes, 0xA1, 0xDF)) >> 1);
  __m256i out = bytes;
  if (converted) {
    // Each byte's row: the byte before it (the text's first byte has none and is no trail).
    const __m128i back_before =
        back_at ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + back_at - 1)) : _mm_slli_si128(front, 1);
    const __m256i before = _mm256_set_m128i(back_before, _mm_slli_si128(front, 1));
    const __m256i odd_row = _mm256_cmpeq_epi8(_mm256_and_si256(before, _mm256_set1_epi8(1)), _mm256_set1_epi8(1));
    const __m256i rows = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80)));
    out = _mm256_blendv_epi8(out, JisTrails(rows, odd_row), ByteMask(window_bits(converted << 1)));
    out = _mm256_blendv_epi8(out, JisLeads(rows), ByteMask(window_bits(converted)));
  }
  if (!dropped) {
    StoreHalves(d, back_at, out);
    return d + length;
  }
  Byte* to = d;
  StoreKept(to, _mm256_castsi256_si128(out), dropped);
  to = d + back_at - __builtin_popcountll(dropped & ~(~std::uint64_t{0} << back_at));
  StoreKept(to, _mm256_extracti128_si256(out, 1), dropped >> back_at);
  return to;
}

bool WideWindowsAvailable() { return ProcessorHasAvx2(); }
#else
Byte* ConvertWide(const Byte*, std::size_t, Byte* d) { return d; }
Byte* ConvertInOneWindow(const Byte*, std::size_t, Byte* d) { return d; }
bool WideWindowsAvailable() { return false; }
#endif

#if defined(__SSE2__)
// A text of fewer than 16 bytes with room, when it is whole kanji pairs
// (the commonest short value: a name, a subject): converted in one window
// of 16 bytes; returns where its result ends, or nullptr for any other text.
Byte* ConvertShortPairs(const Byte* s, std::size_t length, Byte* d) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const unsigned in_text = (1u << length) - 1;
  if ((InRange(bytes, 0xA1, 0xFE) & in_text) != in_text || length % 2) return nullptr;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                   JisPairsToShiftJis(_mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80)))));
  return d + length;
}
#else
Byte* ConvertShortPairs(const Byte*, std::size_t, Byte*) { return nullptr; }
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

// The length form, to d, terminated; returns the result's length. With
// room, a text of fewer than 16 bytes may take one window.
template <bool kRoom>
std::size_t ConvertKnownLength(const Byte* s, std::size_t length, Byte* d) {
  EucLengthForm conversion;
  Byte* end = kRoom && length < 16 ? ConvertShortPairs(s, length, d) : nullptr;
  if (!end) {
    end = length < 16 || !WideWindowsAvailable() ? ConvertLengthForm(s, length, d, conversion)
          : length < 32                          ? ConvertInOneWindow(s, length, d)
                                                 : ConvertWide(s, length, d);
  }
  *end = 0;
  return static_cast<std::size_t>(end - d);
}

}  // namespace

std::size_t EUC2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept {
  return ConvertKnownLength<false>(Bytes(source), length, Bytes(destination));
}

std::size_t EUC2ShiftJISWithRoom(const char* source, std::size_t length, char* destination) noexcept {
  return ConvertKnownLength<true>(Bytes(source), length, Bytes(destination));
}

void EUC2ShiftJIS(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  while (*s) s += EucStep(s[0], s[1], d);
  *d = 0;
}

}  // namespace jconv
