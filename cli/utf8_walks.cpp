#include "cli/utf8_walks.h"

#include <array>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/cp932_table.h"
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

// One character: a byte, a pair, or a byte that starts none.
inline void Step(const unsigned char*& from, const unsigned char* end, char*& to) {
  const std::uint32_t entry = kCp932Bytes[*from];
  if (Utf8Length(entry) != 0) {
    to = Put(to, entry);
    from += 1;
    return;
  }
  const std::uint32_t pair = end - from >= 2 ? kCp932Pairs[entry + from[1]] : 0;
  to = Put(to, pair ? pair : kReplacement);
  from += pair ? 2 : 1;
}

}  // namespace

std::size_t TableWalk(const unsigned char* from, std::size_t size, char* to) {
  const unsigned char* const end = from + size;
  char* const start = to;
  while (from < end) {
    if (end - from >= 8 && IsAscii(from)) {  // ASCII is the same in both
      std::memcpy(to, from, 8);
      from += 8;
      to += 8;
      continue;
    }
    Step(from, end, to);
  }
  return static_cast<std::size_t>(to - start);
}

#ifdef KAIMOJI_X86_VECTOR

namespace {

constexpr std::size_t kWindow = 32;

// The bytes the walk leaves to the table walk, so that loads from any
// place in a window stay within the text and the stores within the room.
constexpr std::size_t kWalkLeaves = 48;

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

// The code point of the pair at from (its first byte a lead byte) if it
// is three bytes in UTF-8, else 0.
inline std::uint32_t PairCode(const unsigned char* from) { return kCp932PairCodes[kCp932Bytes[from[0]] + from[1]]; }

// The UTF-8 of a code point of U+0800..U+FFFF, first byte lowest, and a
// fourth byte of no use: its bits spread over three bytes, the lowest six
// into the lowest byte, then the bytes turned round.
KAIMOJI_AVX2 inline std::uint32_t ThreeBytes(std::uint32_t code) {
  return __builtin_bswap32(_pdep_u32(code, 0x000F3F3F) | 0x00E08080) >> 8;
}

// Converts count pairs from from, if each is a character of three bytes in
// UTF-8 (kanji and full-width kana are), and says whether they were; to moves on only
// if they were.
inline bool PutPairs(const unsigned char* from, unsigned count, char*& to) {
  std::uint32_t lengths = 0x03000000;
  for (unsigned i = 0; i < count; ++i) {
    const std::uint32_t entry = kCp932Pairs[kCp932Bytes[from[2 * i]] + from[2 * i + 1]];
    std::memcpy(to + 3 * i, &entry, sizeof entry);
    lengths &= entry;
  }
  if (lengths != 0x03000000) return false;
  to += 3 * count;
  return true;
}

// Runs of half-width katakana and the single pairs between them, as in
// EUC-JP text shown as it came: from the window's first byte, as long as
// they are katakana, pairs of three bytes in UTF-8 or lead bytes whose
// pair is no character (one U+FFFD each), all three bytes in UTF-8.
// Returns the bytes taken. The place in the window moves by the masks
// alone, so the loads of one run wait for no other's; the pairs are
// looked up as code points, whose table is half the size. A run starts
// by byte 31 and loads 16 and writes 48, within the bytes and the room
// the walk leaves.
KAIMOJI_AVX2 inline std::size_t PutKanaAndPairs(const unsigned char* from, std::uint64_t kana, std::uint64_t leads,
                                                char*& to) {
  leads &= ~(std::uint64_t{1} << (kWindow - 1));  // its second byte is in the next window
  unsigned at = 0;
  while (at < kWindow) {
    const unsigned run = std::min(RunLength(static_cast<std::uint32_t>(kana >> at)), 16u);
    PutKana(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)), to);
    to += 3 * run;
    at += run;
    if (kana >> at & 1) continue;  // a run longer than sixteen
    if (!(leads >> at & 1)) break;
    const std::uint32_t code = PairCode(from + at);
    if (code == 0) {
      if (kCp932Pairs[kCp932Bytes[from[at]] + from[at + 1]] != 0) break;  // a character of two bytes
      // No character: the lead byte alone is one U+FFFD, three bytes too.
      std::memcpy(to, &kReplacement, sizeof kReplacement);
      to += 3;
      at += 1;
      continue;
    }
    const std::uint32_t utf8 = ThreeBytes(code);
    std::memcpy(to, &utf8, sizeof utf8);
    to += 3;
    at += 2;
  }
  return at;
}

}  // namespace

// The output so far is at most three bytes per byte taken, so with 48
// bytes left there is room for the 141 bytes a window's stores may write.
KAIMOJI_AVX2 std::size_t VectorWalk(const unsigned char* from, std::size_t size, char* to) {
  const unsigned char* const end = from + size;
  char* const start = to;
  while (static_cast<std::size_t>(end - from) >= kWalkLeaves) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const auto ascii = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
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
    const std::size_t taken = PutKanaAndPairs(from, kana, leads, to);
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
