#include "cli/form_kind.h"

#include <array>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_FORM_KIND_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"
#include "engine/processor_features.h"

namespace kaimoji_cli {
namespace {

constexpr std::array<bool, 256> UrlSafeBytes() {
  std::array<bool, 256> safe{};
  for (int c = 0; c < 256; ++c) {
    safe[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }
  for (const char c : std::string_view("*-._%+&=\r\n")) safe[static_cast<unsigned char>(c)] = true;
  return safe;
}

constexpr auto kUrlSafe = UrlSafeBytes();

bool IsUrlSafe(char c) { return kUrlSafe[static_cast<unsigned char>(c)]; }

bool EveryLineHasEquals(std::string_view data) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < data.size();) {
    const Line line = LineAt(data, at);
    at = line.next;
    if (line.text.empty()) continue;
    if (line.text.find('=') == std::string_view::npos) return false;
    ++lines;
  }
  return lines > 1;
}

#if defined(__SSE2__)
// Whether all 16 bytes at data are URL-safe: letters and digits by range,
// the marks one by one.
bool UrlSafe16(const char* data) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  const auto below = [](__m128i x, char limit) {  // x <= limit, unsigned
    return _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(limit)), x);
  };
  __m128i safe = below(_mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')), 25);
  safe = _mm_or_si128(safe, below(_mm_sub_epi8(c, _mm_set1_epi8('0')), 9));
  // Written out, not looped over: a loop over the marks is not unrolled.
  const auto is = [c](char mark) { return _mm_cmpeq_epi8(c, _mm_set1_epi8(mark)); };
  const __m128i marks = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(is('*'), is('-')), _mm_or_si128(is('.'), is('_'))),
      _mm_or_si128(_mm_or_si128(_mm_or_si128(is('%'), is('+')), _mm_or_si128(is('&'), is('='))),
                   _mm_or_si128(is('\r'), is('\n'))));
  safe = _mm_or_si128(safe, marks);
  return _mm_movemask_epi8(safe) == 0xFFFF;
}
#endif

#if defined(KAIMOJI_FORM_KIND_AVX2)
// The URL-safe bytes by their two halves, for a table look-up of 32 bytes
// at once: the bytes of one high half that are safe form a row of low
// halves; each different row gets a bit. A byte is safe when the bit of its
// high half is among the bits of its low half (there are six rows).
struct NibbleClasses {
  std::array<unsigned char, 16> of_low{}, of_high{};
};

constexpr NibbleClasses UrlSafeNibbles() {
  NibbleClasses classes;
  std::array<unsigned, 16> rows{};  // the safe low halves of each high half, a bit each
  for (int c = 0; c < 256; ++c) rows[c >> 4] |= kUrlSafe[c] ? 1u << (c & 15) : 0u;
  int bits = 0;
  for (int high = 0; high < 16; ++high) {
    if (rows[high] == 0) continue;
    for (int before = 0; before < high && classes.of_high[high] == 0; ++before) {
      if (rows[before] == rows[high]) classes.of_high[high] = classes.of_high[before];
    }
    if (classes.of_high[high] == 0) classes.of_high[high] = static_cast<unsigned char>(1u << bits++);
    for (int low = 0; low < 16; ++low) {
      if (rows[high] & (1u << low)) classes.of_low[low] |= classes.of_high[high];
    }
  }
  return classes;
}

constexpr NibbleClasses kUrlSafeNibbles = UrlSafeNibbles();

__attribute__((target("avx2"))) __m256i Table32(const std::array<unsigned char, 16>& table) {
  const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
  return _mm256_broadcastsi128_si256(half);
}

// How many leading bytes are URL-safe, counted 32 at a time: it stops
// before the first block of 32 that holds an unsafe byte, or before the tail.
__attribute__((target("avx2"))) std::size_t UrlSafeBlocks(std::string_view data) {
  const __m256i of_low = Table32(kUrlSafeNibbles.of_low);
  const __m256i of_high = Table32(kUrlSafeNibbles.of_high);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  std::size_t i = 0;
  for (; i + 32 <= data.size(); i += 32) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data.data() + i));
    const __m256i low = _mm256_shuffle_epi8(of_low, _mm256_and_si256(c, nibble));
    const __m256i high = _mm256_shuffle_epi8(of_high, _mm256_and_si256(_mm256_srli_epi16(c, 4), nibble));
    const __m256i unsafe = _mm256_cmpeq_epi8(_mm256_and_si256(low, high), _mm256_setzero_si256());
    if (_mm256_movemask_epi8(unsafe) != 0) break;
  }
  return i;
}
#endif

// Whether every byte is URL-safe; 32 bytes a step with AVX2, 16 with SSE2.
bool AllUrlSafe(std::string_view data) {
  std::size_t i = 0;
#if defined(KAIMOJI_FORM_KIND_AVX2)
  if (jconv::ProcessorHasAvx2()) i = UrlSafeBlocks(data);
#endif
#if defined(__SSE2__)
  for (; i + 16 <= data.size(); i += 16) {
    if (!UrlSafe16(data.data() + i)) return false;
  }
  // The last bytes as the last 16, overlapping what was tested.
  if (i < data.size() && data.size() >= 16) return UrlSafe16(data.data() + data.size() - 16);
#endif
  for (; i < data.size(); ++i) {
    if (!IsUrlSafe(data[i])) return false;
  }
  return true;
}

}  // namespace

FormKind KindOfFormData(std::string_view data) {
  if (!AllUrlSafe(data)) return FormKind::Plain;
  if (data.find('&') == std::string_view::npos && EveryLineHasEquals(data)) return FormKind::Plain;
  return FormKind::Url;
}

}  // namespace kaimoji_cli
