#include "cli/transfer_decoding.h"

#include <array>
#include <cstring>

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

// The length of a soft break at text[at] ("=" already passed): blanks, then
// CR LF, LF or the end of the text; 0 when it is none.
std::size_t SoftBreakLength(std::string_view text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i == text.size()) return i - at;
  if (text[i] == '\n') return i + 1 - at;
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2 - at;
  return 0;
}

constexpr std::array<signed char, 256> Base64Values() {
  std::array<signed char, 256> values{};
  for (auto& v : values) v = -1;
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  }
  return values;
}

constexpr auto kBase64 = Base64Values();

}  // namespace

bool DecodeQuotedPrintableInto(std::string_view text, std::string& bytes) {
  // The bytes never outgrow the text: written through a pointer, each run
  // up to the next "=" copied at once.
  bytes.resize(text.size());
  char* to = bytes.data();
  bool malformed = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const void* const eq = std::memchr(text.data() + i, '=', text.size() - i);
    const std::size_t run = (eq == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(eq) - text.data())) - i;
    std::memcpy(to, text.data() + i, run);
    to += run;
    i += run + 1;
    if (eq == nullptr) break;
    if (i + 1 < text.size() && HexDigit(text[i]) >= 0 && HexDigit(text[i + 1]) >= 0) {
      *to++ = static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
      i += 2;
    } else if (const std::size_t soft = SoftBreakLength(text, i); soft > 0 || i == text.size()) {
      i += soft;
    } else {
      *to++ = '=';
      malformed = true;
    }
  }
  bytes.resize(static_cast<std::size_t>(to - bytes.data()));
  return !malformed;
}

Decoded DecodeQuotedPrintable(std::string_view text) {
  Decoded out;
  out.malformed = !DecodeQuotedPrintableInto(text, out.bytes);
  return out;
}

bool DecodeBase64Into(std::string_view text, std::string& bytes) {
  bytes.resize(text.size() / 4 * 3 + 3);
  char* to = bytes.data();
  unsigned bits = 0;
  int count = 0;
  bool malformed = false;
  for (const char c : text) {
    if (c == '=') break;
    const int value = kBase64[static_cast<unsigned char>(c)];
    if (value < 0) {
      if (!IsBlank(c) && c != '\r' && c != '\n') malformed = true;
      continue;
    }
    bits = (bits << 6) | static_cast<unsigned>(value);
    if (++count == 4) {
      *to++ = static_cast<char>(bits >> 16);
      *to++ = static_cast<char>(bits >> 8);
      *to++ = static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  if (count == 1) malformed = true;
  if (count >= 2) *to++ = static_cast<char>(bits >> (count * 6 - 8));
  if (count == 3) *to++ = static_cast<char>(bits >> 2);
  bytes.resize(static_cast<std::size_t>(to - bytes.data()));
  return !malformed;
}

Decoded DecodeBase64(std::string_view text) {
  Decoded out;
  out.malformed = !DecodeBase64Into(text, out.bytes);
  return out;
}

bool DecodeTransferInto(std::string_view encoding, std::string_view text, std::string& bytes) {
  const std::string_view name = TrimBlanks(encoding);
  const auto is = [name](std::string_view known) { return EqualsIgnoringCase(name, known); };
  if (is("quoted-printable")) return DecodeQuotedPrintableInto(text, bytes);
  if (is("base64")) return DecodeBase64Into(text, bytes);
  bytes.assign(text);
  return name.empty() || is("7bit") || is("8bit") || is("binary");
}

Decoded DecodeTransfer(std::string_view encoding, std::string_view text) {
  Decoded out;
  out.malformed = !DecodeTransferInto(encoding, text, out.bytes);
  return out;
}

bool LooksQuotedPrintable(std::string_view text) {
  bool escaped_equals = false;
  for (std::size_t eq = text.find('='); eq != std::string_view::npos; eq = text.find('=', eq + 1)) {
    const std::size_t at = eq + 1;
    if (at + 1 < text.size() && HexDigit(text[at]) >= 0 && HexDigit(text[at + 1]) >= 0) {
      escaped_equals |= text[at] == '3' && LowerAscii(text[at + 1]) == 'd';
    } else if (at < text.size() && SoftBreakLength(text, at) == 0) {
      return false;
    }
  }
  return escaped_equals;
}

}  // namespace kaimoji_cli
