#include "cli/char_refs.h"

#include <algorithm>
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

// The digits from text[i] on, at most eight, in base 10 or 16; i is left
// after them.
template <unsigned kBase>
std::uint32_t DigitsAt(std::string_view text, std::size_t& i) {
  const std::size_t last = std::min(text.size(), i + 8);
  std::uint32_t value = 0;
  for (; i < last; ++i) {
    const int digit = kBase == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) break;
    value = value * kBase + static_cast<std::uint32_t>(digit);
  }
  return value;
}

Reference ReferenceAt(std::string_view text, std::size_t at) {
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digits_start = i;
  const std::uint32_t value = hex ? DigitsAt<16>(text, i) : DigitsAt<10>(text, i);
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
// before it saved; the part not yet read is never written. The "&"s are
// found by FindByte; the text before the first reference stays where it is.
std::size_t ResolveUtf8CharRefsInPlace(char* text, std::size_t size) {
  const std::string_view unread(text, size);
  std::size_t done = 0, length = 0;
  for (std::size_t at = FindByte(unread, '&', 0); at != std::string_view::npos && at + 1 < size;
       at = FindByte(unread, '&', at + 1)) {
    if (text[at + 1] != '#') continue;
    const Reference reference = ReferenceAt(unread, at);
    if (reference.length == 0) continue;
    if (length != done) std::memmove(text + length, text + done, at - done);
    length += at - done;
    length += PutUtf8(reference.code_point, text + length);
    done = at + reference.length;
    at = done - 1;
  }
  if (length != done) std::memmove(text + length, text + done, size - done);
  return length + size - done;
}

}  // namespace kaimoji_cli
