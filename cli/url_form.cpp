#include "url_form.h"

#include <string>

#include "ascii_text.h"
#include "jconv.h"

namespace kaimoji_cli {
namespace {

std::string WithoutLineBreaks(std::string_view text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  for (const char c : text) {
    out[length] = c;
    length += c != '\r' && c != '\n';
  }
  out.resize(length);
  return out;
}

std::string UrlDecoded(std::string_view text) {
  std::string out(text.size() + 32, '\0');
  out.resize(jconv::DecodeURL(text.data(), text.size(), out.data()));
  return out;
}

}  // namespace

UrlFormText FindUrlForm(std::string_view text, bool ends_at_empty_line) {
  UrlFormText form;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return form;
  const std::size_t newline = text.rfind('\n', eq);
  const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
  form.data = text.substr(start);
  if (!ends_at_empty_line) return form;
  for (std::size_t at = start; at < text.size();) {
    const Line line = LineAt(text, at);
    if (TrimBlanks(line.text).empty()) {
      form.data = text.substr(start, at - start);
      form.text_after = !TrimBlanks(text.substr(line.next)).empty();
      return form;
    }
    at = line.next;
  }
  return form;
}

FormFields ReadUrlForm(std::string_view data) {
  FormFields form;
  const std::string joined = WithoutLineBreaks(data);
  const std::string_view text = joined;
  for (std::size_t at = 0;;) {
    const std::size_t amp = text.find('&', at);
    const std::string_view field = text.substr(at, amp == std::string_view::npos ? text.size() - at : amp - at);
    const std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) {
      form.bad_field = form.fields.size() + 1;
      return form;
    }
    form.fields.push_back({UrlDecoded(field.substr(0, eq)), UrlDecoded(field.substr(eq + 1))});
    if (amp == std::string_view::npos) return form;
    at = amp + 1;
  }
}

}  // namespace kaimoji_cli
