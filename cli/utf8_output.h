// Writing the display text as UTF-8 (--to utf-8).
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

// As WriteOutputText(path, Utf8FromShiftJis(text)). Standard output gets
// the text converted and written a piece at a time, so the UTF-8 form never
// has to be in memory whole; a file (-o) is still replaced only by a whole
// text. Throws FileError.
void WriteUtf8Text(const std::string& path, std::string_view text);

}  // namespace kaimoji_cli
