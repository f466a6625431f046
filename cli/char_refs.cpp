#include "cli/char_refs.h"

#include <cstdint>
#include <cstring>

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

// The character of a reference at text[at] ("&#" already seen there) and the
// reference's length, or length 0.
struct Reference {
  char32_t code_point = 0;
  std::size_t length = 0;
};

Reference ReferenceAt(std::string_view text, std::size_t at) {
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digits_start = i;
  std::uint32_t value = 0;
  for (; i < text.size() && i - digits_start < 8; ++i) {
    const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (i == digits_start || i >= text.size() || text[i] != ';') return {};
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {static_cast<char32_t>(value), i + 1 - at};
}

// The character's UTF-8 at to, one to four bytes; returns how many.
std::size_t PutUtf8(char32_t c, char* to) {
  if (c < 0x80) {
    to[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    to[0] = static_cast<char>(0xC0 | (c >> 6));
    to[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    to[0] = static_cast<char>(0xE0 | (c >> 12));
    to[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    to[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  to[0] = static_cast<char>(0xF0 | (c >> 18));
  to[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  to[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  to[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace

bool AppendUtf8(char32_t c, std::string& out) {
  char bytes[4];
  out.append(bytes, PutUtf8(c, bytes));
  return true;
}

std::string ResolveCharRefs(std::string_view text, const CharEncoder& encode) {
  std::string out;
  AppendResolvingCharRefs(out, text, encode);
  return out;
}

void AppendResolvingCharRefs(std::string& out, std::string_view text, const CharEncoder& encode) {
  out.reserve(out.size() + text.size());
  std::size_t done = 0;
  for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 1)) {
    const Reference reference = ReferenceAt(text, at);
    if (reference.length == 0) continue;
    // The text before the reference goes first, so that the character is
    // encoded straight onto the end; it is taken back if the code lacks it.
    out.append(text.substr(done, at - done));
    const std::size_t before = out.size();
    if (!encode(reference.code_point, out)) {
      out.resize(before);
      done = at;
      continue;
    }
    done = at + reference.length;
    at = done - 1;
  }
  out.append(text.substr(done));
}

// The text before each reference moves down over what the references
// before it saved; the part not yet read is never written. Values are
// short: the "&" is looked for byte by byte rather than by a search.
std::size_t ResolveUtf8CharRefsInPlace(char* text, std::size_t size) {
  const std::string_view unread(text, size);
  std::size_t done = 0, length = 0;
  for (std::size_t at = 0; at + 1 < size; ++at) {
    if (text[at] != '&' || text[at + 1] != '#') continue;
    const Reference reference = ReferenceAt(unread, at);
    if (reference.length == 0) continue;
    std::memmove(text + length, text + done, at - done);
    length += at - done;
    length += PutUtf8(reference.code_point, text + length);
    done = at + reference.length;
    at = done - 1;
  }
  std::memmove(text + length, text + done, size - done);
  return length + size - done;
}

}  // namespace kaimoji_cli
