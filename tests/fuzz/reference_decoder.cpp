/*
 * Decodes a form message in the plainest way, as a yardstick for the real decoder. Lines before
 * the data are dropped, then each field is cut at "&" and "=", and its name and value go through
 * the engine's conversions one whole string at a time. Only the splitting is done independently;
 * the conversions and the code detection are the engine's own.
 */
#include "tests/fuzz/reference_decoder.h"

#include <cstring>

#include "engine/jconv.h"

namespace kaimoji_fuzz {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The offset of the first character whose first byte satisfies found.
template <typename Predicate>
std::size_t Find(std::string_view text, Predicate found) {
  // A lead byte takes the next byte with it, whatever that is: in 81 3D the "=" counts as a second
  // byte and is not found. A lead byte at the very end stands alone.
  for (std::size_t i = 0; i < text.size();) {
    if (found(text[i])) return i;
    i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return npos;
}

std::size_t Find(std::string_view text, char separator) {
  return Find(text, [separator](char c) { return c == separator; });
}

std::size_t FindLineBreak(std::string_view text) { return Find(text, IsLineBreak); }

// The text through a conversion from source to a fresh destination; what
// the destination holds up to its first zero byte.
std::string Through(void (*convert)(const char*, char*), const std::string& source) {
  std::string destination(source.size() + 1, '\0');
  convert(source.c_str(), destination.data());
  return destination.c_str();
}

std::string WithoutLineBreaks(std::string_view text) {
  const std::string copy(text);
  return FindLineBreak(text) == npos ? copy : Through(jconv::RemoveReturn, copy);
}

// The value as shown, its kanji code in code.
std::string ShownValue(std::string_view raw, int& code) {
  // Line breaks go before the escapes are decoded, so a break written as %0D%0A is not removed
  // here.
  const std::string decoded = Through(jconv::DecodeURL, WithoutLineBreaks(raw));
  code = jconv::DetectCode(decoded.c_str());
  if (code == jconv::KC_JIS_NEW || code == jconv::KC_JIS_OLD) {
    // JIS2ShiftJIS changes its source, so it gets a writable copy.
    std::string source = decoded;
    std::string destination(decoded.size() + 1, '\0');
    jconv::JIS2ShiftJIS(source.data(), destination.data());
    return destination.c_str();
  }
  if (code == jconv::KC_EUC) return Through(jconv::EUC2ShiftJIS, decoded);
  return decoded;
}

// Drops the lines before the line that holds the first "=".
std::string_view FormData(std::string_view text) {
  for (;;) {
    const std::size_t equals = Find(text, '=');
    const std::size_t line_break = FindLineBreak(text);
    if (equals == npos || line_break == npos || equals < line_break) return text;
    // Drops one byte of a CR LF pair per round: "ab\r\nn=1" becomes "\nn=1", then "n=1".
    text.remove_prefix(line_break + 1);
  }
}

}  // namespace

ReferenceResult ReferenceDecode(std::string_view message) {
  ReferenceResult result;
  std::string_view text = FormData(message);
  for (;;) {
    const std::size_t ampersand = Find(text, '&');
    const std::string_view field = text.substr(0, ampersand);
    const std::size_t equals = Find(field, '=');
    // A field without "=" is shown raw and ends the run, even when empty: "a=1&" gives the field
    // a, then a format error.
    if (equals == npos) {
      result.text += field;
      result.format_error = true;
      return result;
    }
    result.text += WithoutLineBreaks(field.substr(0, equals)) + ":\r\n";
    int code = jconv::KC_NONE;
    result.text += ShownValue(field.substr(equals + 1), code) + "\r\n\r\n";
    result.codes.push_back(code);
    if (code == jconv::KC_EUC_OR_SJIS) result.button = true;
    if (ampersand == npos) return result;
    text.remove_prefix(ampersand + 1);
  }
}

}  // namespace kaimoji_fuzz
