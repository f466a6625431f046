#include <cstdint>
#include <cstring>

#include "engine/jconv.h"
#include "engine/jis_pairs.h"
#include "engine/processor_features.h"
#include "engine/room_forms.h"
#include "engine/text_bytes.h"

namespace jconv {
namespace {

// The escape sequence rules shared by SkipESCSeq and JIS2ShiftJIS.
bool IsRemovedAfterEsc(int ch) { return ch == '$' || ch == '('; }
int KanjiModeAfterEsc(int ch) { return (ch == '$' || ch == 'K') ? 1 : 0; }

}  // namespace

void SkipESCSeq(char* at, int ch, int* mode) noexcept {
  if (IsRemovedAfterEsc(ch)) {
    // The old terminator stays in place, so the text ends in two zero bytes.
    std::memmove(at, at + 1, std::strlen(at + 1) + 1);
  }
  *mode = KanjiModeAfterEsc(ch);
}

void jis2sjis(unsigned short& first, unsigned short& second) noexcept { JisPairToShiftJis(first, second); }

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

// The bytes that an ESC followed by ch takes, the ESC included; sets the
// mode. ch, or the byte after a removed one, is passed over unexamined.
std::size_t EscapeLength(Byte ch, int& mode) {
  mode = KanjiModeAfterEsc(ch);
  return IsRemovedAfterEsc(ch) ? 3 : 2;
}

// The length form's step at an ESC, CR or LF, the text form's rules on the
// `left` bytes from at; returns the bytes it took (left or more ends the text).
std::size_t EscapeOrBreak(const Byte* at, std::size_t left, Byte*& d, int& mode) {
  const Byte c = at[0];
  if (c != ESC) {
    mode = 0;
    *d++ = c;
    return 1;
  }
  return left == 1 ? 1 : EscapeLength(at[1], mode);
}

// Ends the result that ends at end, of the destination d, and returns its
// length: only malformed pairs make zero bytes, and then it ends at the
// first.
std::size_t Finish(Byte* d, Byte* end, bool made_zero) {
  *end = 0;
  return made_zero ? std::strlen(reinterpret_cast<const char*>(d)) : static_cast<std::size_t>(end - d);
}

#if defined(__SSE2__)
// The bytes a window looks for, and the pair arithmetic's constants.
struct WindowLanes {
  Lanes esc = Repeated(ESC);
  Lanes cr = Repeated(CR);
  Lanes lf = Repeated(LF);
  Lanes dollar = Repeated('$');
  Lanes kanji_k = Repeated('K');
  Lanes paren = Repeated('(');
  // ESC, CR and LF as the bytes equal to their entry by their low four
  // bits; 0x80 matches no byte, which from 0x80 up looks up zero.
  Lanes stops = StopTable();
  PairLanes pairs;

  static constexpr Lanes StopTable() {
    Lanes table{};
    for (int i = 0; i < 32; ++i) table.bytes[i] = 0x80;
    for (int half = 0; half < 32; half += 16) {
      table.bytes[half + (ESC & 0x0F)] = ESC;
      table.bytes[half + (CR & 0x0F)] = CR;
      table.bytes[half + (LF & 0x0F)] = LF;
    }
    return table;
  }
};

inline constexpr WindowLanes kWindowLanes{};

// Bits of a window: its ESC bytes, its '$' or 'K' bytes (kanji mode after
// an ESC) and its '$' or '(' bytes (removed after an ESC).
struct EscapeBits {
  std::uint64_t escapes;
  std::uint64_t kanji_next;
  std::uint64_t removed_next;
};

// A run that stopped at `taken`, at an ESC whose next byte lies within the
// `seen` bytes of its window, takes the escape too: one loop step less per
// escape. Read from the window's bits rather than by loads, which would
// wait on the run's search, as the next window's start does on this.
std::size_t WithEscape(std::size_t taken, std::size_t seen, EscapeBits bits, int& mode) {
  if (taken + 1 >= seen || !((bits.escapes >> taken) & 1)) return taken;
  mode = static_cast<int>((bits.kanji_next >> (taken + 1)) & 1);
  return taken + 2 + ((bits.removed_next >> (taken + 1)) & 1);
}

// The first n (1..15) bytes at s in a vector, zeros above them; the loads
// stay within the n bytes. Inlined: a call would make OneRun keep a frame
// for its vectors.
[[gnu::always_inline]] inline __m128i LoadFew(const Byte* s, std::size_t n) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  if (n >= 8) {
    std::uint64_t last = 0;
    std::memcpy(&low, s, 8);
    std::memcpy(&last, s + n - 8, 8);  // overlaps low where n < 16
    const unsigned shift = 8 * static_cast<unsigned>(n - 8);
    low |= last << shift;
    high = shift ? last >> (64 - shift) : 0;
  } else if (n >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, s, 4);
    std::memcpy(&last, s + n - 4, 4);
    low = first | static_cast<std::uint64_t>(last) << (8 * (n - 4));
  } else {
    low = s[0] | static_cast<std::uint64_t>(s[n / 2]) << (8 * (n / 2)) | static_cast<std::uint64_t>(s[n - 1])
                                                                             << (8 * (n - 1));
  }
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// Stores the first n (1..16) bytes of v at d, and nothing behind them.
[[gnu::always_inline]] inline void StoreFew(Byte* d, __m128i v, std::size_t n) {
  const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  if (n >= 8) {
    const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
    const unsigned shift = 8 * static_cast<unsigned>(n - 8);
    const std::uint64_t last = shift == 0 ? low : shift == 64 ? high : (low >> shift) | (high << (64 - shift));
    std::memcpy(d, &low, 8);
    std::memcpy(d + n - 8, &last, 8);
  } else if (n >= 4) {
    const auto first = static_cast<std::uint32_t>(low);
    const auto last = static_cast<std::uint32_t>(low >> (8 * (n - 4)));
    std::memcpy(d, &first, 4);
    std::memcpy(d + n - 4, &last, 4);
  } else {
    d[0] = static_cast<Byte>(low);
    d[n / 2] = static_cast<Byte>(low >> (8 * (n / 2)));
    d[n - 1] = static_cast<Byte>(low >> (8 * (n - 1)));
  }
}

// The bytes of v equal to those of c.
__m128i Equal(__m128i v, const Lanes& c) { return _mm_cmpeq_epi8(v, Lanes16(c)); }

unsigned Bits(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }

EscapeBits EscapeMarks(__m128i bytes, const WindowLanes& k) {
  const __m128i dollar = Equal(bytes, k.dollar);
  return {Bits(Equal(bytes, k.esc)), Bits(_mm_or_si128(dollar, Equal(bytes, k.kanji_k))),
          Bits(_mm_or_si128(dollar, Equal(bytes, k.paren)))};
}

// In kanji mode: converts the pairs of bytes (the `left` bytes of the text
// from there, zeros above them) before the first whose first byte is an
// ESC, CR or LF; a lone last byte pairs with the zero above it. Returns
// the bytes taken; written becomes the bytes of out that count.
std::size_t KanjiPairs(__m128i bytes, std::size_t left, __m128i& out, std::size_t& written, bool& made_zero,
                       const WindowLanes& k) {
  const __m128i special = _mm_or_si128(_mm_or_si128(Equal(bytes, k.esc), Equal(bytes, k.cr)), Equal(bytes, k.lf));
  // A pair's second byte is taken as it is, so only the first bytes count.
  const std::size_t stop = static_cast<std::size_t>(__builtin_ctz((Bits(special) & 0x5555u) | 0x10000u));
  const std::size_t taken = stop < left ? stop : left;
  written = (taken + 1) & ~std::size_t{1};
  out = JisPairsToShiftJis(bytes, k.pairs);
  // Only bytes from 0x80 up convert to a zero byte.
  const unsigned counted = (1u << written) - 1;
  if ((Bits(bytes) & counted) && (Bits(_mm_cmpeq_epi8(out, _mm_setzero_si128())) & counted)) made_zero = true;
  return taken;
}

// Out of kanji mode: the bytes before the first ESC, as they are.
std::size_t PlainBytes(__m128i bytes, std::size_t left, std::size_t& written, const WindowLanes& k) {
  const std::size_t stop = static_cast<std::size_t>(__builtin_ctz(Bits(Equal(bytes, k.esc)) | 0x10000u));
  written = stop < left ? stop : left;
  return written;
}

// Converts (kanji mode) or copies the bytes of a window up to the next ESC,
// CR or LF that a step would meet: bytes holds the first 16 of the `left`
// bytes from where it begins, zeros above them; it begins no step
// (StartsStep). Returns the bytes it took, with the escape it stopped at
// where it can. Writes only within the result's room, which ends at
// room_end: all of it where less than 16 bytes are left, whatever the
// window converts, so that the stores go by the room, which a value's
// last windows share, rather than by the bytes converted.
std::size_t WindowOn(__m128i bytes, std::size_t left, Byte*& d, Byte* room_end, int& mode, bool& made_zero,
                     const WindowLanes& k) {
  __m128i out = bytes;
  std::size_t written = 0;
  const std::size_t taken =
      mode ? KanjiPairs(bytes, left, out, written, made_zero, k) : PlainBytes(bytes, left, written, k);
  // The result never outgrows the source, so the room holds what is written.
  const auto room = static_cast<std::size_t>(room_end - d);
  if (room >= 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
  } else {
    StoreFew(d, out, room);
  }
  d += written;
  return WithEscape(taken, left >= 16 ? 16 : left, EscapeMarks(bytes, k), mode);
}

// WindowOn the `left` bytes at at.
std::size_t Window(const Byte* at, std::size_t left, Byte*& d, Byte* room_end, int& mode, bool& made_zero,
                   const WindowLanes& k) {
  const __m128i bytes = left >= 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)) : LoadFew(at, left);
  return WindowOn(bytes, left, d, room_end, mode, made_zero, k);
}

#if defined(KAIMOJI_JIS_AVX2)
KAIMOJI_JIS_AVX2 __m256i Equal(__m256i v, const Lanes& c) { return _mm256_cmpeq_epi8(v, Lanes32(c)); }

// As bits, with room for the one above them.
KAIMOJI_JIS_AVX2 std::uint64_t Bits(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

KAIMOJI_JIS_AVX2 EscapeBits EscapeMarks(__m256i bytes, const WindowLanes& k) {
  const __m256i dollar = Equal(bytes, k.dollar);
  return {Bits(Equal(bytes, k.esc)), Bits(_mm256_or_si256(dollar, Equal(bytes, k.kanji_k))),
          Bits(_mm256_or_si256(dollar, Equal(bytes, k.paren)))};
}

// Byte j of a shuffle by the 16 bytes from kSlide.bytes + 16 - n is byte
// j + 16 - n of what it shuffles for j below n, and zero from n on.
constexpr Lanes MakeSlide() {
  Lanes slide{};
  for (int i = 0; i < 32; ++i) slide.bytes[i] = i < 16 ? static_cast<Byte>(i) : 0x80;
  return slide;
}

inline constexpr Lanes kSlide = MakeSlide();

// The first 16 of the `left` bytes at `at`, zeros above them, where `before`
// bytes of the text lie before at: by one load that ends where they end
// and a shuffle, whatever their number, once 16 bytes end there; LoadFew
// only in a text of fewer.
[[gnu::always_inline]] KAIMOJI_JIS_AVX2 inline __m128i LoadUpTo16(const Byte* at, std::size_t left, std::size_t before) {
  const std::size_t n = left < 16 ? left : 16;
  if (before + n < 16) return LoadFew(at, n);
  const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 16));
  return _mm_shuffle_epi8(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSlide.bytes + 16 - n)));
}

// Window on 32 bytes at at, of which there are that many in the text.
KAIMOJI_JIS_AVX2 std::size_t WideWindow(const Byte* at, Byte*& d, int& mode, bool& made_zero, const WindowLanes& k) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  std::size_t stop = 0;
  __m256i out = bytes;
  if (mode) {
    const __m256i special = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(Lanes32(k.stops), bytes), bytes);
    stop = static_cast<std::size_t>(__builtin_ctzll((Bits(special) & 0x55555555u) | (std::uint64_t{1} << 32)));
    out = JisPairsToShiftJis(bytes, k.pairs);
    const std::uint64_t counted = (std::uint64_t{1} << stop) - 1;
    if ((Bits(bytes) & counted) && (Bits(_mm256_cmpeq_epi8(out, _mm256_setzero_si256())) & counted)) made_zero = true;
  } else {
    stop = static_cast<std::size_t>(__builtin_ctzll(Bits(Equal(bytes, k.esc)) | (std::uint64_t{1} << 32)));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
  d += stop;
  return WithEscape(stop, 32, EscapeMarks(bytes, k), mode);
}

// The first n (0..32) bytes of v at d, where room (n or more) bytes are
// free: by the room, as WindowOn stores.
[[gnu::always_inline]] KAIMOJI_JIS_AVX2 inline void StoreInRoom(Byte* d, __m256i v, std::size_t n, std::size_t room) {
  if (room >= 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
    return;
  }
  const __m128i low = _mm256_castsi256_si128(v);
  if (room >= 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), low);
  } else if (n) {
    StoreFew(d, low, n);
  }
  if (n > 16) StoreFew(d + 16, _mm256_extracti128_si256(v, 1), n - 16);
}

// Where a text is no one run (OneRun).
constexpr std::size_t kNotOneRun = ~std::size_t{0};

// ESC $ B, then pairs, then ESC ( and one byte more.
constexpr std::size_t kOneRunEscapes = 6;

// The n (1..32) bytes at at, zeros above them, where `before` bytes of the
// text lie before at, three or more: by loads that end where they end.
KAIMOJI_JIS_AVX2 inline __m256i LoadUpTo32(const Byte* at, std::size_t n, std::size_t before) {
  const __m128i low = LoadUpTo16(at, n, before);
  const __m128i high =
      n > 16 ? _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 16)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSlide.bytes + 32 - n)))
             : _mm_setzero_si128();
  return _mm256_set_m128i(high, low);
}

// A window's ESC, CR and LF bytes, as bits.
KAIMOJI_JIS_AVX2 std::uint64_t StopBits(__m256i bytes, const WindowLanes& k) {
  return Bits(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(Lanes32(k.stops), bytes), bytes));
}

// The bits of a window that OneRun looks at.
struct RunBits {
  std::uint64_t stops;    // ESC, CR and LF
  std::uint64_t escapes;  // ESC
  std::uint64_t parens;   // '('
};

KAIMOJI_JIS_AVX2 RunBits RunMarks(__m256i bytes, const WindowLanes& k) {
  return {StopBits(bytes, k), Bits(Equal(bytes, k.esc)), Bits(Equal(bytes, k.paren))};
}

// Whether the bytes after the opening escape, of which the bits are given,
// are `run` bytes of pairs and the closing escape: its ESC the only stop.
bool IsOneRun(std::size_t run, RunBits bits) {
  return !(run & 1) && bits.stops == std::uint64_t{1} << run && ((bits.escapes >> run) & 1) &&
         ((bits.parens >> (run + 1)) & 1);
}

// The bits of two windows, the second's above the first's.
RunBits Joined(RunBits first, RunBits second) {
  return {first.stops | second.stops << 32, first.escapes | second.escapes << 32, first.parens | second.parens << 32};
}

// As in WideWindow: whether the first `count` (0..32) bytes of out, made
// of bytes, hold a zero byte; only bytes from 0x80 up convert to one.
KAIMOJI_JIS_AVX2 bool MadeZero(__m256i bytes, __m256i out, std::size_t count) {
  const std::uint64_t counted = (std::uint64_t{1} << count) - 1;
  return (Bits(bytes) & counted) && (Bits(_mm256_cmpeq_epi8(out, _mm256_setzero_si256())) & counted);
}

// Most JIS values are one kanji run: ESC $ B, pairs, and ESC ( with one
// byte more, no other ESC, CR or LF among them. The steps take such a value
// as an escape, a window or two and the escape the last stops at; OneRun
// takes it in one or two windows, without the loop. Returns the result's
// length as ConvertLengthForm does, or kNotOneRun, with nothing written,
// where the `length` bytes at s are not such a run of up to 60 bytes.
KAIMOJI_JIS_AVX2 std::size_t OneRun(const Byte* s, std::size_t length, Byte* d, const WindowLanes& k) {
  if (length < kOneRunEscapes || length > 64 + 3 || s[0] != ESC || s[1] != '$' || s[2] != 'B') return kNotOneRun;
  // The pairs and the closing escape.
  const Byte* const at = s + 3;
  const std::size_t n = length - 3;
  const std::size_t run = n - 3;
  if (n <= 32) {
    const __m256i bytes = LoadUpTo32(at, n, 3);
    if (!IsOneRun(run, RunMarks(bytes, k))) return kNotOneRun;
    const __m256i out = JisPairsToShiftJis(bytes, k.pairs);
    const bool made_zero = MadeZero(bytes, out, run);
    StoreInRoom(d, out, run, length + 1);
    return Finish(d, d + run, made_zero);
  }
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i second = LoadUpTo32(at + 32, n - 32, 3 + 32);
  if (!IsOneRun(run, Joined(RunMarks(first, k), RunMarks(second, k)))) return kNotOneRun;
  const __m256i out_first = JisPairsToShiftJis(first, k.pairs);
  const __m256i out_second = JisPairsToShiftJis(second, k.pairs);
  const std::size_t rest = run > 32 ? run - 32 : 0;
  const bool made_zero = MadeZero(first, out_first, run - rest) || MadeZero(second, out_second, rest);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out_first);
  StoreInRoom(d + 32, out_second, rest, length + 1 - 32);
  return Finish(d, d + run, made_zero);
}

// 32 bytes of 0xFF, then 32 zero bytes: the mask of a window's first n
// bytes (0..32) is the 32 bytes from 32 - n (FirstOf32).
struct FirstBytes {
  alignas(32) Byte bytes[64];
};

constexpr FirstBytes MakeFirstBytes() {
  FirstBytes first{};
  for (int i = 0; i < 32; ++i) first.bytes[i] = 0xFF;
  return first;
}

inline constexpr FirstBytes kFirstBytes = MakeFirstBytes();

KAIMOJI_JIS_AVX2 inline __m256i FirstOf32(std::size_t n) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirstBytes.bytes + 32 - n));
}

// OneRunWithRoom's run of 33 to 64 bytes, in two windows. Out of line, so
// that the shorter runs, the commoner ones, save no registers for it.
[[gnu::noinline]] KAIMOJI_JIS_AVX2 std::size_t TwoWindowRunWithRoom(const Byte* at, std::size_t n, Byte* d,
                                                                    const WindowLanes& k) {
  const std::size_t run = n - 3;
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i second =
      _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32)), FirstOf32(n - 32));
  if (!IsOneRun(run, Joined(RunMarks(first, k), RunMarks(second, k)))) return kNotOneRun;
  const __m256i out_first = JisPairsToShiftJis(first, k.pairs);
  const __m256i out_second = JisPairsToShiftJis(second, k.pairs);
  const std::size_t rest = run > 32 ? run - 32 : 0;
  const bool made_zero = MadeZero(first, out_first, run - rest) || MadeZero(second, out_second, rest);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out_first);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 32), out_second);
  return Finish(d, d + run, made_zero);
}

// OneRun on a text with room (JIS2ShiftJISWithRoom): whole loads and
// stores of 32 bytes, the bytes past the text masked off, where the length
// form loads and stores what it may by the run's size.
KAIMOJI_JIS_AVX2 std::size_t OneRunWithRoom(const Byte* s, std::size_t length, Byte* d, const WindowLanes& k) {
  if (length < kOneRunEscapes || length > 64 + 3 || s[0] != ESC || s[1] != '$' || s[2] != 'B') return kNotOneRun;
  const Byte* const at = s + 3;
  const std::size_t n = length - 3;
  if (n > 32) return TwoWindowRunWithRoom(at, n, d, k);
  const std::size_t run = n - 3;
  const __m256i bytes = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), FirstOf32(n));
  if (!IsOneRun(run, RunMarks(bytes, k))) return kNotOneRun;
  const __m256i out = JisPairsToShiftJis(bytes, k.pairs);
  const bool made_zero = MadeZero(bytes, out, run);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
  return Finish(d, d + run, made_zero);
}
#endif

#else
struct WindowLanes {};
inline constexpr WindowLanes kWindowLanes{};

// Without vectors: one plain byte, or one pair in kanji mode.
std::size_t Window(const Byte* at, std::size_t left, Byte*& d, Byte*, int& mode, bool& made_zero, const WindowLanes&) {
  if (!mode) {
    *d++ = at[0];
    return 1;
  }
  WritePair(d, at[0], left > 1 ? at[1] : 0);
  if (!d[-2] || !d[-1]) made_zero = true;
  return 2;  // a lone last byte ends the text with its pair
}
#endif

// Whether the step at c is EscapeOrBreak's. A CR or LF out of kanji mode
// sets the mode it has already, so both modes may take it as a step of its
// own, which costs less than a window.
bool StartsStep(Byte c) { return c == ESC || c == CR || c == LF; }

// The text form's steps on the `length` bytes at s, to d; the source is only
// read. Returns where the result ends.
Byte* ConvertSteps(const Byte* s, std::size_t length, Byte* d, bool& made_zero) {
  const WindowLanes& k = Unseen(kWindowLanes);
  Byte* const room_end = d + length + 1;
  int mode = 0;
  std::size_t i = 0;
  while (i < length) {
    i += StartsStep(s[i]) ? EscapeOrBreak(s + i, length - i, d, mode)
                               : Window(s + i, length - i, d, room_end, mode, made_zero, k);
  }
  return d;
}

// Not inlined into JIS2ShiftJIS, which would then save the registers of
// this walk for the values that the wide one takes.
[[gnu::noinline]] std::size_t ConvertLengthForm(const Byte* s, std::size_t length, Byte* d) {
  bool made_zero = false;
  // Apart from the call of Finish: its arguments may be read in any order,
  // made_zero before the steps have set it.
  Byte* const end = ConvertSteps(s, length, d, made_zero);
  return Finish(d, end, made_zero);
}

#if defined(KAIMOJI_JIS_AVX2)
// In kanji mode: converts the windows of 32 bytes from at that hold no
// stop, while 32 or more of the `left` bytes are left; returns the bytes
// taken. Each window's end is known before its search is done, so the next
// one need not wait for it, as WideWindow's next window waits for its stop.
KAIMOJI_JIS_AVX2 std::size_t WholeKanjiWindows(const Byte* at, std::size_t left, Byte*& d, bool& made_zero,
                                               const WindowLanes& k) {
  std::size_t taken = 0;
  for (; left - taken >= 32; taken += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + taken));
    // As in WideWindow: a pair's second byte is taken as it is.
    if (StopBits(bytes, k) & 0x55555555u) break;
    const __m256i out = JisPairsToShiftJis(bytes, k.pairs);
    if (MadeZero(bytes, out, 32)) made_zero = true;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
    d += 32;
  }
  return taken;
}

// CR LF ESC $ and the byte after them: the steps between two kanji lines,
// taken at once where a window has just left kanji mode, by one load of the
// four bytes (little-endian, as on x86; the escape's last byte is passed
// over unexamined). Returns the bytes taken, 0 where the `left` bytes at at
// do not begin so.
std::size_t LineIntoKanji(const Byte* at, std::size_t left, Byte*& d, int& mode) {
  static constexpr std::uint32_t kBreakAndEscape = CR | LF << 8 | ESC << 16 | std::uint32_t{'$'} << 24;
  std::uint32_t bytes = 0;
  if (left < 5) return 0;
  std::memcpy(&bytes, at, 4);
  if (bytes != kBreakAndEscape) return 0;
  d[0] = CR;
  d[1] = LF;
  d += 2;
  mode = KanjiModeAfterEsc('$');
  return 5;
}

// ConvertLengthForm with 32 bytes a window where there are that many. Not
// inlined into ConvertWide, so that a value OneRun takes does not save
// and restore the registers the loop needs.
[[gnu::noinline]] KAIMOJI_JIS_AVX2 std::size_t ConvertLengthFormWide(const Byte* s, std::size_t length, Byte* d) {
  const WindowLanes& k = Unseen(kWindowLanes);
  Byte* const room_end = d + length + 1;
  Byte* out = d;
  bool made_zero = false;
  int mode = 0;
  std::size_t i = 0;
  while (i < length) {
    std::size_t left = length - i;
    if (StartsStep(s[i])) {
      i += EscapeOrBreak(s + i, left, out, mode);
    } else {
      if (mode && left >= 32) {
        const std::size_t whole = WholeKanjiWindows(s + i, left, out, made_zero, k);
        i += whole;
        left -= whole;
        if (!left) break;
      }
      i += left >= 32 ? WideWindow(s + i, out, mode, made_zero, k)
                      : WindowOn(LoadUpTo16(s + i, left, i), left, out, room_end, mode, made_zero, k);
      // An escape at the end may have taken a byte past it.
      if (!mode && i < length) i += LineIntoKanji(s + i, length - i, out, mode);
    }
  }
  return Finish(d, out, made_zero);
}

KAIMOJI_JIS_AVX2 std::size_t ConvertWide(const Byte* s, std::size_t length, Byte* d) {
  const std::size_t one_run = OneRun(s, length, d, Unseen(kWindowLanes));
  return one_run != kNotOneRun ? one_run : ConvertLengthFormWide(s, length, d);
}

bool WideWindowsAvailable() { return ProcessorHasAvx2(); }
#else
std::size_t ConvertWide(const Byte* s, std::size_t length, Byte* d) { return ConvertLengthForm(s, length, d); }
bool WideWindowsAvailable() { return false; }
#endif

// Asked once, not at every value.
const bool kWideWindows = WideWindowsAvailable();

}  // namespace

std::size_t JIS2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept {
  return kWideWindows ? ConvertWide(Bytes(source), length, Bytes(destination))
                      : ConvertLengthForm(Bytes(source), length, Bytes(destination));
}

std::size_t JIS2ShiftJISWithRoom(const char* source, std::size_t length, char* destination) noexcept {
#if defined(KAIMOJI_JIS_AVX2)
  if (kWideWindows) {
    const std::size_t one_run = OneRunWithRoom(Bytes(source), length, Bytes(destination), Unseen(kWindowLanes));
    return one_run != kNotOneRun ? one_run : ConvertLengthFormWide(Bytes(source), length, Bytes(destination));
  }
#endif
  return ConvertLengthForm(Bytes(source), length, Bytes(destination));
}

}  // namespace jconv
