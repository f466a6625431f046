#include "form_kind.h"

#include "ascii_text.h"

namespace kaimoji_cli {
namespace {

bool IsUrlSafe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("*-._%+&=\r\n").find(c) != std::string_view::npos;
}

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

}  // namespace

FormKind KindOfFormData(std::string_view data) {
  for (const char c : data) {
    if (!IsUrlSafe(c)) return FormKind::Plain;
  }
  if (data.find('&') == std::string_view::npos && EveryLineHasEquals(data)) return FormKind::Plain;
  return FormKind::Url;
}

}  // namespace kaimoji_cli
