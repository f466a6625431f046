#include "cli/form_kind.h"

#include "cli/ascii_text.h"
#include "cli/url_safe_bytes.h"
#include "engine/processor_features.h"

namespace kaimoji_cli {
namespace {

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
bool UrlSafe16(const char* data) {
  return UrlSafeLanes16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data))) == 0xFFFF;
}
#endif

#if defined(KAIMOJI_URL_SAFE_AVX2)
// How many leading bytes are URL-safe, counted 32 at a time: it stops
// before the first block of 32 that holds an unsafe byte, or before the tail.
__attribute__((target("avx2"))) std::size_t UrlSafeBlocks(std::string_view data) {
  const UrlSafeTables32 tables = LoadUrlSafeTables32();
  std::size_t i = 0;
  for (; i + 32 <= data.size(); i += 32) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data.data() + i));
    if (_mm256_movemask_epi8(UrlUnsafeLanes32(c, tables)) != 0) break;
  }
  return i;
}
#endif

// Whether every byte is URL-safe; 32 bytes a step with AVX2, 16 with SSE2.
bool AllUrlSafe(std::string_view data) {
  std::size_t i = 0;
#if defined(KAIMOJI_URL_SAFE_AVX2)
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
  return KindOfFormData(data, AllUrlSafe(data), data.find('&') != std::string_view::npos);
}

FormKind KindOfFormData(std::string_view data, bool url_safe, bool has_ampersand) {
  if (!url_safe) return FormKind::Plain;
  if (!has_ampersand && EveryLineHasEquals(data)) return FormKind::Plain;
  return FormKind::Url;
}

}  // namespace kaimoji_cli
