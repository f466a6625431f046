#include "plain_form.h"

#include "ascii_text.h"

namespace kaimoji_cli {

std::size_t PlainSeparator(std::string_view line) {
  bool kanji = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b' && i + 1 < line.size()) {
      kanji = line[i + 1] == '$';
    } else if (!kanji && line[i] == '=') {
      return i;
    }
  }
  return std::string_view::npos;
}

FormFields ReadPlainForm(std::string_view text) {
  FormFields form;
  std::size_t blank_lines = 0;  // held back: they count only if text follows
  for (std::size_t at = 0; at < text.size();) {
    const Line line = LineAt(text, at);
    at = line.next;
    const std::size_t eq = PlainSeparator(line.text);
    if (eq != std::string_view::npos) {
      form.fields.push_back({std::string(line.text.substr(0, eq)), std::string(line.text.substr(eq + 1))});
      blank_lines = 0;
    } else if (!form.fields.empty()) {
      if (line.text.empty()) {
        ++blank_lines;
        continue;
      }
      std::string& value = form.fields.back().value;
      for (; blank_lines > 0; --blank_lines) value += "\r\n";
      value += "\r\n";
      value += line.text;
    }
  }
  return form;
}

}  // namespace kaimoji_cli
