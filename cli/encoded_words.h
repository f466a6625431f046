// The Date, From and Subject of a mail for the batch formats: header text
// with its encoded words (RFC 2047, "=?charset?B?...?=" and "?Q?") decoded
// to UTF-8. The blanks between two encoded words go; raw 8-bit text is taken
// as UTF-8 when it is valid UTF-8 and as CP932 otherwise.
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

std::string DecodeHeaderText(std::string_view value);
// The same into out, which it replaces (its room kept from mail to mail).
void DecodeHeaderText(std::string_view value, std::string& out);

// The bytes of a charset (any case) as UTF-8: the Japanese charsets through
// the value conversions; others, rare in Japanese form mail, as UTF-8 when
// they are valid UTF-8 and as CP932 otherwise; bytes that no conversion
// takes become U+FFFD.
std::string Utf8FromCharset(std::string_view bytes, std::string_view charset);
void AppendUtf8FromCharset(std::string& out, std::string_view bytes, std::string_view charset);

}  // namespace kaimoji_cli
