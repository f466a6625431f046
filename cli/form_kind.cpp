#include "cli/form_kind.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"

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

// Whether every byte is URL-safe; 16 bytes a step where SSE2 is there.
bool AllUrlSafe(std::string_view data) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= data.size(); i += 16) {
    if (!UrlSafe16(data.data() + i)) return false;
  }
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
