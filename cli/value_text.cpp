#include "value_text.h"

#include "char_refs.h"
#include "cp932_table.h"
#include "jconv.h"

namespace kaimoji_cli {
namespace {

// A name read in the message's UTF-8 need not be UTF-8 itself (only values
// decide the code): each byte that starts no character becomes U+FFFD.
std::string RepairedUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string ShiftJisOf(std::string_view value, ValueCode code) {
  if (code != ValueCode::Euc && code != ValueCode::Jis) return std::string(value);
  // Decoded values hold no NUL: DecodeURL makes %00 a space and the plain
  // form reader's input has none either.
  std::string out(value.size() + 1, '\0');
  const std::size_t length = code == ValueCode::Euc ? jconv::EUC2ShiftJIS(value.data(), value.size(), out.data())
                                                    : jconv::JIS2ShiftJIS(value.data(), value.size(), out.data());
  out.resize(length);
  return out;
}

std::string Utf8Value(std::string_view value, ValueCode code, bool char_refs) {
  std::string out;
  if (code == ValueCode::Ascii || code == ValueCode::Utf8) {
    out = RepairedUtf8(value);
  } else {
    out.reserve(value.size() * 3 / 2);
    AppendUtf8FromCp932(ShiftJisOf(value, code), out);
  }
  return char_refs ? ResolveCharRefs(out, AppendUtf8) : out;
}

std::string ShiftJisValue(std::string_view value, ValueCode code, bool char_refs, Cp932Encoder& encoder) {
  if (code == ValueCode::Utf8) {
    return encoder.FromUtf8(char_refs ? ResolveCharRefs(value, AppendUtf8) : std::string(value));
  }
  std::string out = ShiftJisOf(value, code);
  if (!char_refs) return out;
  return ResolveCharRefs(out, [&encoder](char32_t c, std::string& to) { return encoder.Append(c, to); });
}

}  // namespace kaimoji_cli
