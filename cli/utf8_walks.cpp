#include "cli/utf8_walks.h"

#include <array>
#include <atomic>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/cp932_table.h"
#include "engine/jconv.h"
#include "engine/processor_features.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_X86_VECTOR 1
#define KAIMOJI_AVX2 __attribute__((target("avx2,bmi2")))
#include <immintrin.h>
#endif

namespace kaimoji_cli::utf8_walks {
namespace {

static_assert(std::endian::native == std::endian::little, "the table entries are stored as they lie in memory");

constexpr std::uint32_t kReplacement = 0x03BDBFEF;  // U+FFFD, three bytes

// Writes all four bytes of the entry and moves on by its length.
inline char* Put(char* to, std::uint32_t entry) {
  std::memcpy(to, &entry, sizeof entry);
  return to + Utf8Length(entry);
}

inline bool IsAscii(const unsigned char* from) {
  std::uint64_t eight;
  std::memcpy(&eight, from, sizeof eight);
  return (eight & 0x8080808080808080u) == 0;
}

// ASCII, the same in both: the byte at from, or the eight from it where
// they all are ASCII, copied.
inline void CopyAscii(const unsigned char*& from, const unsigned char* end, char*& to) {
  const bool eight = end - from >= 8 && IsAscii(from);
  if (eight) {
    std::memcpy(to, from, 8);
  } else {
    *to = static_cast<char>(*from);
  }
  from += eight ? 8 : 1;
  to += eight ? 8 : 1;
}

// One character: a byte, a pair, or a byte that starts none.
inline void Step(const unsigned char*& from, const unsigned char* end, char*& to) {
  const std::uint32_t entry = kCp932Bytes[*from];
  if (Utf8Length(entry) != 0) {
    to = Put(to, entry);
    from += 1;
    return;
  }
  const std::uint32_t pair = end - from >= 2 ? kCp932Pairs[entry + from[1]] : 0;
  const bool whole = Utf8Length(pair) != 0;
  to = Put(to, whole ? pair : kReplacement);
  from += whole ? 2 : 1;
}

}  // namespace

std::size_t TableWalk(const unsigned char* from, std::size_t size, char* to) {
  const unsigned char* const end = from + size;
  char* const start = to;
  // Before the last byte every lead byte has its second after it, so the
  // pair is looked up without a test of the end; the last byte is a Step.
  const unsigned char* const last = size == 0 ? end : end - 1;
  while (from < last) {
    if (*from < 0x80) {
      CopyAscii(from, end, to);
      continue;
    }
    const std::uint32_t entry = kCp932Bytes[*from];
    if (Utf8Length(entry) != 0) {
      to = Put(to, entry);
      from += 1;
      continue;
    }
    const std::uint32_t pair = kCp932Pairs[std::size_t{entry} + from[1]];
    if (Utf8Length(pair) != 0) {
      to = Put(to, pair);
      from += 2;
      continue;
    }
    to = Put(to, kReplacement);
    from += 1;
  }
  if (from < end) Step(from, end, to);
  return static_cast<std::size_t>(to - start);
}

namespace {

constexpr unsigned kEucRowLength = 0xFE - 0xA1 + 1;

inline bool InEucRow(unsigned char byte) { return static_cast<unsigned char>(byte - 0xA1) < kEucRowLength; }

// Per EUC-JP pair of 0xA1..0xFE: the UTF-8 entry of its Shift-JIS by the
// engine, or 0 where that is no whole pair of code page 932.
struct EucPairs {
  std::array<std::uint32_t, kEucRowLength * kEucRowLength> entries{};

  EucPairs() {
    for (unsigned first = 0; first < kEucRowLength; ++first) {
      char row[2 * kEucRowLength + 1];
      for (unsigned second = 0; second < kEucRowLength; ++second) {
        row[2 * second] = static_cast<char>(0xA1 + first);
        row[2 * second + 1] = static_cast<char>(0xA1 + second);
      }
      char shift_jis[sizeof row];
      if (jconv::EUC2ShiftJIS(row, 2 * kEucRowLength, shift_jis) != 2 * kEucRowLength) continue;
      for (unsigned second = 0; second < kEucRowLength; ++second) {
        const auto lead = static_cast<unsigned char>(shift_jis[2 * second]);
        const auto trail = static_cast<unsigned char>(shift_jis[2 * second + 1]);
        const std::uint32_t row_start = kCp932Bytes[lead];
        if (Utf8Length(row_start) != 0) continue;  // no lead byte
        const std::uint32_t pair = kCp932Pairs[row_start + trail];
        if (Utf8Length(pair) != 0) entries[first * kEucRowLength + second] = pair;
      }
    }
  }
};

// The table, made by the first walk. Its pointer is all a walk looks at,
// so that a short value's walk saves no registers for the table's making.
std::atomic<const EucPairs*> made_pairs{nullptr};

[[gnu::noinline, gnu::cold]] std::size_t EucWalkMakingPairs(const unsigned char* from, std::size_t size, char* to) {
  static const EucPairs pairs;
  made_pairs.store(&pairs, std::memory_order_release);
  return EucWalk(from, size, to);
}

}  // namespace

std::size_t EucWalk(const unsigned char* from, std::size_t size, char* to) {
  const EucPairs* const made = made_pairs.load(std::memory_order_acquire);
  if (made == nullptr) return EucWalkMakingPairs(from, size, to);
  const EucPairs& pairs = *made;
  const unsigned char* const end = from + size;
  char* const start = to;
  // Before the last byte every 8-bit byte has its second after it; an
  // 8-bit last byte starts no character this walk takes.
  const unsigned char* const last = size == 0 ? end : end - 1;
  while (from < last) {
    if (*from < 0x80) {
      CopyAscii(from, end, to);
      continue;
    }
    const unsigned char first = from[0], second = from[1];
    std::uint32_t entry = 0;
    if (InEucRow(first) && InEucRow(second)) {
      entry = pairs.entries[(first - 0xA1u) * kEucRowLength + (second - 0xA1u)];
    } else if (first == 0x8E && static_cast<unsigned char>(second - 0xA1) <= 0xDF - 0xA1) {
      entry = kCp932Bytes[second];  // the engine drops the 0x8E
    }
    if (Utf8Length(entry) == 0) return kEucNotWalked;
    to = Put(to, entry);
    from += 2;
  }
  if (from < end) {
    if (*from >= 0x80) return kEucNotWalked;
    *to++ = static_cast<char>(*from);
  }
  return static_cast<std::size_t>(to - start);
}

#ifdef KAIMOJI_X86_VECTOR

namespace {

constexpr std::size_t kWindow = 32;

// kWalkLeaves, the bytes the walk leaves to the table walk: loads from any
// place in a window stay within the text and the stores within the room.

// The window's bytes at even places, as bits.
constexpr std::uint32_t kEvenBytes = 0x55555555;

// Pairs in a row from where the window starts that take the pair loop.
constexpr unsigned kShortestPairRun = 4;

// Half-width katakana, bytes 0xA1..0xBF and 0xC0..0xDF, are U+FF61..U+FF9F:
// EF BD A1..BF and EF BE 80..9F in UTF-8 (make_cp932_table makes sure).
// Sixteen of them fill three vectors, a character every three bytes; per
// vector, where its bytes come from.
struct KanaLayout {
  std::array<std::array<unsigned char, 16>, 3> first, second, third;
};

constexpr KanaLayout MakeKanaLayout() {
  KanaLayout layout{};
  for (int vector = 0; vector < 3; ++vector) {
    for (int j = 0; j < 16; ++j) {
      const int position = 16 * vector + j;
      const auto kana = static_cast<unsigned char>(position / 3);
      layout.first[vector][j] = position % 3 == 0 ? 0xEF : 0;
      layout.second[vector][j] = position % 3 == 1 ? kana : 0x80;  // 0x80: a zero
      layout.third[vector][j] = position % 3 == 2 ? kana : 0x80;
    }
  }
  return layout;
}

constexpr KanaLayout kKanaLayout = MakeKanaLayout();

KAIMOJI_AVX2 inline __m128i Load16(const std::array<unsigned char, 16>& bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
}

// Writes 48 bytes: the UTF-8 of sixteen bytes taken as half-width katakana
// (what other bytes give is of no use).
KAIMOJI_AVX2 inline void PutKana(__m128i bytes, char* to) {
  const __m128i upper = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xBF)));  // 0xC0.. as signed
  const __m128i second = _mm_sub_epi8(_mm_set1_epi8(static_cast<char>(0xBD)), upper);
  const __m128i third = _mm_sub_epi8(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x40)));
  for (int vector = 0; vector < 3; ++vector) {
    const __m128i utf8 = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(second, Load16(kKanaLayout.second[vector])),
                                                   _mm_shuffle_epi8(third, Load16(kKanaLayout.third[vector]))),
                                      Load16(kKanaLayout.first[vector]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * vector), utf8);
  }
}

// How many of the window's bytes, from its first, have their bit set.
inline unsigned RunLength(std::uint32_t bits) { return static_cast<unsigned>(std::countr_one(bits)); }

// Which bytes lie in low..low+count-1: moved so that low is the lowest
// signed byte, they are the ones below -128 + count.
KAIMOJI_AVX2 inline std::uint32_t InRange(__m256i bytes, int low, int count) {
  const __m256i moved = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(low - 0x80)));
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(count - 0x80)), moved)));
}

inline bool IsAsciiOrKana(unsigned char byte) { return byte < 0x80 || static_cast<unsigned char>(byte - 0xA1) < 0x3F; }

// The bytes that lead a pair, 0x81..0x9F and 0xE0..0xFC (make_cp932_table
// makes sure).
KAIMOJI_AVX2 inline std::uint32_t LeadBits(__m256i bytes) {
  return InRange(bytes, 0x81, 0x1F) | InRange(bytes, 0xE0, 0x1D);
}

// The table's entry for the pair at from, its first byte a lead byte.
inline std::uint32_t PairEntry(const unsigned char* from) { return kCp932Pairs[kCp932Bytes[from[0]] + from[1]]; }

// Converts count pairs from from, if each is a character of three bytes in
// UTF-8 (kanji and full-width kana are), and says whether they were; to moves on only
// if they were.
inline bool PutPairs(const unsigned char* from, unsigned count, char*& to) {
  std::uint32_t lengths = 0x03000000;
  for (unsigned i = 0; i < count; ++i) {
    const std::uint32_t entry = PairEntry(from + 2 * i);
    std::memcpy(to + 3 * i, &entry, sizeof entry);
    lengths &= entry;
  }
  if (lengths != 0x03000000) return false;
  to += 3 * count;
  return true;
}

// The bits of odd places in a mask of the window's bytes.
constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAA;

// Which of the window's bytes start a character, if every lead byte that
// starts one leads a pair: a run of lead bytes leads a pair at every other
// byte from its first, and the byte after an odd run is a second byte too.
// Subtracting the leads from their marks one place on carries through
// each run and leaves its odd places.
inline std::uint32_t Starts(std::uint32_t leads) {
  const std::uint64_t wide = leads;
  const std::uint64_t seconds = (((wide << 1 | kOddBits) - wide) ^ kOddBits) ^ wide;
  return ~static_cast<std::uint32_t>(seconds);
}

// The first bytes of the characters whose bits are set, one after the
// other into packed, a window's bytes long: the part before each eight
// bytes gives at most as many, so each 8-byte store ends within it.
KAIMOJI_AVX2 inline void Pack(const unsigned char* from, std::uint32_t starts, unsigned char* packed) {
  unsigned count = 0;
  for (unsigned part = 0; part < kWindow / 8; ++part) {
    std::uint64_t eight;
    std::memcpy(&eight, from + 8 * part, sizeof eight);
    const std::uint32_t bits = starts >> (8 * part) & 0xFF;
    const std::uint64_t chosen = _pext_u64(eight, _pdep_u64(bits, 0x0101010101010101) * 0xFF);
    std::memcpy(packed + count, &chosen, sizeof chosen);
    count += static_cast<unsigned>(std::popcount(bits));
  }
}

KAIMOJI_AVX2 inline __m256i Is(__m256i bytes, unsigned char value) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(value)));
}

// Which lead bytes of the window most likely lead no character with the
// byte after them, from code page 932's layout: second bytes outside
// 0x40..0x7E and 0x80..0xFC, and the rows that are empty, or empty from a
// place on, among the lead bytes EUC-JP text shown as it came has. A guess:
// the table has the last word on every pair.
KAIMOJI_AVX2 inline std::uint32_t LikelyNoPair(__m256i bytes, __m256i next) {
  const std::uint32_t seconds = InRange(next, 0x40, 0x3F) | InRange(next, 0x80, 0x7D);
  const __m256i empty_rows = _mm256_or_si256(_mm256_or_si256(Is(bytes, 0x85), Is(bytes, 0x86)),
                                             _mm256_or_si256(_mm256_or_si256(Is(bytes, 0xEB), Is(bytes, 0xEC)),
                                                             Is(bytes, 0xEF)));
  const auto empty = static_cast<std::uint32_t>(_mm256_movemask_epi8(empty_rows));
  const auto ea = static_cast<std::uint32_t>(_mm256_movemask_epi8(Is(bytes, 0xEA)));
  const auto fc = static_cast<std::uint32_t>(_mm256_movemask_epi8(Is(bytes, 0xFC)));
  return ~seconds | empty | (ea & ~InRange(next, 0x40, 0x65)) | (fc & ~InRange(next, 0x40, 0x0C));
}

// Which of the window's counts are 3 where guessed has its bit and 0
// elsewhere: each bit of guessed spread over its byte.
KAIMOJI_AVX2 inline std::uint32_t CountsAsGuessed(const unsigned char* counts, std::uint32_t guessed) {
  const __m256i quarters = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(guessed)),
                                               _mm256_setr_epi64x(0, 0x0101010101010101, 0x0202020202020202,
                                                                  0x0303030303030303));
  const __m256i bits = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201));
  const __m256i spread = _mm256_cmpeq_epi8(_mm256_and_si256(quarters, bits), bits);
  const __m256i expected = _mm256_and_si256(spread, _mm256_set1_epi8(3));
  const __m256i actual = _mm256_load_si256(reinterpret_cast<const __m256i*>(counts));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(actual, expected)));
}

// Katakana, pairs and lead bytes whose pair is no character, from the
// window's first byte, as in EUC-JP text shown as it came, mixed at random:
// as long as they are all three bytes in UTF-8, so that the k-th character
// goes to 3k. Returns the bytes taken. Where the characters start comes from
// the masks alone (a lead byte guessed to lead no pair counts as a byte of
// its own); every first byte is written as katakana, then every character
// that starts with a lead byte over its place from the table, so no branch
// waits on the kind of a character. A 4-byte store puts 0xEF, the first
// byte of every katakana, at the next character's place, which the store
// of a pair after it writes again. The walk stops before the first pair
// the guess got wrong or that is not three bytes.
KAIMOJI_AVX2 inline std::size_t PutKanaAndPairs(const unsigned char* from, __m256i bytes, std::uint32_t kana,
                                                std::uint32_t leads, char*& to) {
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 1));
  const std::uint32_t no_pair = leads & LikelyNoPair(bytes, next);
  const std::uint32_t starts = Starts(leads & ~no_pair);
  // Up to the first character that is neither, or a pair whose second byte is in the next window.
  const std::uint64_t others =
      (starts & ~(kana | leads)) | (starts & leads & ~no_pair & 1u << (kWindow - 1)) | 1ull << kWindow;
  const auto end = static_cast<unsigned>(std::countr_zero(others));
  const auto before_end = static_cast<std::uint32_t>((1ull << end) - 1);

  alignas(16) unsigned char packed[kWindow] = {};
  Pack(from, starts, packed);
  PutKana(_mm_load_si128(reinterpret_cast<const __m128i*>(packed)), to);
  PutKana(_mm_load_si128(reinterpret_cast<const __m128i*>(packed + 16)), to + 48);

  // Each pair's count at its lead byte's place, held to the guess after the loop.
  alignas(32) unsigned char counts[kWindow] = {};
  const std::uint32_t lead_starts = starts & leads & before_end;
  for (std::uint32_t rest = lead_starts; rest != 0; rest &= rest - 1) {
    const auto at = static_cast<unsigned>(std::countr_zero(rest));
    const std::uint32_t entry = PairEntry(from + at);
    // Its top byte, the count, is 3 or (a pair that is none, U+FFFD) 0.
    const std::uint32_t utf8 = entry | 0xEF000000;
    std::memcpy(to + 3 * std::popcount(_bzhi_u32(starts, at)), &utf8, sizeof utf8);
    counts[at] = static_cast<unsigned char>(Utf8Length(entry));
  }
  // The places where the guess was wrong or the pair is not three bytes.
  const std::uint32_t wrong = lead_starts & ~CountsAsGuessed(counts, lead_starts & ~no_pair);
  // Most windows have none: a branch the processor foresees lets the next
  // window start before this one's loads are back.
  if (wrong == 0) [[likely]] {
    to += 3 * std::popcount(starts & before_end);
    return end;
  }
  const auto taken = static_cast<unsigned>(std::countr_zero(wrong));
  to += 3 * std::popcount(starts & ((1u << taken) - 1));
  return taken;
}

}  // namespace

// The output so far is at most three bytes per byte taken, so with 48
// bytes left there is room for the 96 bytes a window's stores may write.
KAIMOJI_AVX2 std::size_t VectorWalk(const unsigned char* from, std::size_t size, char* to) {
  const unsigned char* const end = from + size;
  char* const start = to;
  while (static_cast<std::size_t>(end - from) >= kWalkLeaves) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const auto ascii = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
    // A window of ASCII alone moves on by its length, not by its masks, so
    // that in long runs of ASCII the next load waits on nothing.
    if (ascii == ~0u) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), bytes);
      from += kWindow;
      to += kWindow;
      continue;
    }
    if (ascii & 1) {  // ASCII is the same in both
      const unsigned run = RunLength(ascii);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), bytes);
      from += run;
      to += run;
      continue;
    }
    // A run of pairs: one after the other, as long as every other byte leads one.
    const std::uint32_t leads = LeadBits(bytes);
    const unsigned pairs = static_cast<unsigned>(std::countr_one(leads | ~kEvenBytes)) / 2;
    if (pairs >= kShortestPairRun && PutPairs(from, pairs, to)) {
      from += 2 * pairs;
      continue;
    }
    const std::uint32_t kana = InRange(bytes, 0xA1, 0x3F);
    const std::size_t taken = PutKanaAndPairs(from, bytes, kana, leads, to);
    if (taken != 0) {
      from += taken;
      continue;
    }
    // Pairs of other lengths or none, and bytes that are no character, up to
    // the next byte that is ASCII or katakana.
    do {
      Step(from, end, to);
    } while (from < end && !IsAsciiOrKana(*from));
  }
  to += TableWalk(from, static_cast<std::size_t>(end - from), to);
  return static_cast<std::size_t>(to - start);
}

bool VectorWalkAvailable() {
  return jconv::ProcessorHasAvx2AndBmi2();
}

#else

std::size_t VectorWalk(const unsigned char* from, std::size_t size, char* to) { return TableWalk(from, size, to); }
bool VectorWalkAvailable() { return false; }

#endif

}  // namespace kaimoji_cli::utf8_walks
