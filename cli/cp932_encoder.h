// UTF-8 to code page 932 for --to sjis, by the reverse of the project's
// CP932 table (cp932_table.h): where CP932 holds a character twice, the
// standard rows come first, then NEC row 13, then the IBM rows, then NEC's
// copy of the IBM rows, as glibc iconv converts. A character that
// CP932 lacks becomes "&#N;" and is counted, so that no character is lost
// without a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kaimoji_cli {

class Cp932Encoder {
 public:
  // Converts UTF-8; a byte that starts no UTF-8 character becomes "?" and
  // is counted too.
  std::string FromUtf8(std::string_view text);
  // Appends one character's CP932 bytes, or returns false.
  bool Append(char32_t code_point, std::string& out);
  // How many characters became references so far.
  std::size_t lacking() const { return lacking_; }

 private:
  std::size_t lacking_ = 0;
};

}  // namespace kaimoji_cli
