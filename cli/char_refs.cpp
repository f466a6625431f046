#include "cli/char_refs.h"

#include <cstdint>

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

}  // namespace

bool AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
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

}  // namespace kaimoji_cli
