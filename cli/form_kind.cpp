#include "cli/form_kind.h"

#include <array>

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

// Whether every byte is URL-safe; 64 bytes a step without a branch inside.
bool AllUrlSafe(std::string_view data) {
  std::size_t i = 0;
  for (; i + 64 <= data.size(); i += 64) {
    bool safe = true;
    for (std::size_t k = 0; k < 64; ++k) safe &= IsUrlSafe(data[i + k]);
    if (!safe) return false;
  }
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
