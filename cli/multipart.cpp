/*
 * Cuts a multipart body into views of its parts without copying them, so the body must outlive the
 * result. SplitMultipart walks the lines once and has DelimiterOf judge each; a delimiter ends the
 * open part, and the next part starts on the line after it. Text before the first delimiter
 * belongs to no part.
 */
#include "cli/multipart.h"

#include <string>

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

enum class Delimiter { None, Next, Close };

// "--BOUNDARY" or "--BOUNDARY--", blanks allowed after it.
Delimiter DelimiterOf(std::string_view line, std::string_view dashed) {
  if (!line.starts_with(dashed)) return Delimiter::None;
  std::string_view rest = line.substr(dashed.size());
  const bool close = rest.starts_with("--");
  if (close) rest.remove_prefix(2);
  for (const char c : rest) {
    // With boundary "abc" the line "--abcd" leaves "d" here and so stays ordinary text.
    if (!IsBlank(c)) return Delimiter::None;
  }
  return close ? Delimiter::Close : Delimiter::Next;
}

}  // namespace

Multipart SplitMultipart(std::string_view body, std::string_view boundary) {
  Multipart result;
  result.unterminated = true;
  // An empty boundary would make a bare "--" line a delimiter.
  if (boundary.empty()) return result;
  const std::string dashed = "--" + std::string(boundary);
  std::size_t part_start = std::string_view::npos;
  for (std::size_t at = 0; at < body.size();) {
    const Line line = LineAt(body, at);
    const Delimiter delimiter = DelimiterOf(line.text, dashed);
    if (delimiter != Delimiter::None) {
      // The line break before a delimiter belongs to it.
      if (part_start != std::string_view::npos) {
        std::size_t end = at;
        // The test against part_start keeps an empty part at length 0 when two delimiters follow
        // each other directly.
        if (end > part_start && body[end - 1] == '\n') --end;
        if (end > part_start && body[end - 1] == '\r') --end;
        result.parts.push_back(body.substr(part_start, end - part_start));
      }
      if (delimiter == Delimiter::Close) {
        result.unterminated = false;
        return result;
      }
      part_start = line.next;
    }
    at = line.next;
  }
  if (part_start != std::string_view::npos) result.parts.push_back(body.substr(part_start));
  return result;
}

}  // namespace kaimoji_cli
