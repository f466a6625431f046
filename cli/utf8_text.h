// Shift-JIS display text made readable on a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

// Converts code page 932 text (glibc iconv's CP932 table) to UTF-8. Every
// byte that starts no character becomes one U+FFFD; CR LF stay as they are.
std::string Utf8FromShiftJis(std::string_view text);

}  // namespace kaimoji_cli
