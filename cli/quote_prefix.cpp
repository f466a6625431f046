#include "cli/quote_prefix.h"

#include "cli/ascii_text.h"

namespace kaimoji_cli {

std::string_view QuotePrefix(std::string_view line) {
  std::size_t length = 0;
  // For "> > a=1" the prefix is "> > ", for ">> a=1" it is ">> ".
  while (length < line.size() && line[length] == '>') {
    ++length;
    if (length < line.size() && line[length] == ' ') ++length;
  }
  return line.substr(0, length);
}

std::string_view Unquoted(std::string_view text, std::string& out) {
  const std::size_t eq = FindByte(text, '=', 0);
  if (eq == std::string_view::npos) return text;
  const std::size_t line_break = text.rfind('\n', eq);
  const std::size_t start = line_break == std::string_view::npos ? 0 : line_break + 1;
  // A prefix starts with ">": most lines are no quote, and their end is not looked for.
  if (text[start] != '>') return text;
  const std::string_view prefix = QuotePrefix(LineAt(text, start).text);
  // An empty quoted line may have lost the blank after its last ">".
  std::string_view bare = prefix;
  while (!bare.empty() && bare.back() == ' ') bare.remove_suffix(1);
  out.clear();
  out.reserve(text.size() - start);
  for (std::size_t at = start; at < text.size();) {
    const Line line = LineAt(text, at);
    std::string_view rest;
    if (line.text.starts_with(prefix)) {
      rest = line.text.substr(prefix.size());
    } else if (line.text != bare) {
      break;
    }
    out.append(rest);
    out.append("\r\n");
    at = line.next;
  }
  return out;
}

}  // namespace kaimoji_cli
