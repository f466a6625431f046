// Code page 932 to UTF-8 by a table built once from glibc iconv's CP932:
// the mail path converts values one by one, far too many to open iconv for
// each. Gives the bytes Utf8FromShiftJis gives: each byte that starts no
// character becomes one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

// Appends the UTF-8 form of text to out. Throws std::runtime_error when
// iconv has no CP932 table.
void AppendUtf8FromCp932(std::string_view text, std::string& out);

}  // namespace kaimoji_cli
