/*
 * Splits the text into fields line by line, copying names and values into one block taken from the
 * form and keeping views into it. A field is opened with an empty value, which is set once the
 * next separator line or the end of the text shows where it stops.
 */
#include "cli/plain_form.h"

#include <algorithm>

#include "cli/ascii_text.h"

namespace kaimoji_cli {

std::size_t PlainSeparator(std::string_view line) {
  bool kanji = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b' && i + 1 < line.size()) {
      // ESC $ turns the kanji state on, ESC before any other byte turns it off; each line starts
      // outside kanji.
      kanji = line[i + 1] == '$';
    } else if (!kanji && line[i] == '=') {
      return i;
    }
  }
  return std::string_view::npos;
}

FormFields ReadPlainForm(std::string_view text) {
  FormFields form;
  ReadPlainForm(text, form);
  return form;
}

void ReadPlainForm(std::string_view text, FormFields& form) {
  form.Clear();
  // A line break of one byte may become CR LF, and every line may end a
  // name or a value with its zero byte.
  char* const block = form.Block(2 * text.size() + 2);
  std::size_t used = 0;
  const auto put = [&](std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), block + used);
    used += bytes.size();
  };
  std::size_t value_start = 0;
  const auto end_value = [&] {
    if (form.fields.empty()) return;
    form.fields.back().value = std::string_view(block + value_start, used - value_start);
    block[used++] = '\0';
  };
  std::size_t blank_lines = 0;  // held back: they count only if text follows
  for (std::size_t at = 0; at < text.size();) {
    const Line line = LineAt(text, at);
    at = line.next;
    const std::size_t eq = PlainSeparator(line.text);
    if (eq != std::string_view::npos) {
      end_value();
      const std::size_t name_start = used;
      put(line.text.substr(0, eq));
      const std::string_view name(block + name_start, eq);
      block[used++] = '\0';
      value_start = used;
      put(line.text.substr(eq + 1));
      form.fields.push_back({name, {}});
      blank_lines = 0;
    } else if (!form.fields.empty()) {
      if (line.text.empty()) {
        ++blank_lines;
        continue;
      }
      // After "a=1", a blank line and "b", the value is "1", CR LF, CR LF, "b": one break for the
      // blank line, one for the line itself.
      for (; blank_lines > 0; --blank_lines) put("\r\n");
      put("\r\n");
      put(line.text);
    }
  }
  end_value();
}

}  // namespace kaimoji_cli
