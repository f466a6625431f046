// UTF-8 to code page 932 (glibc iconv's CP932) for --to sjis. A character
// that CP932 lacks becomes "&#N;" and is counted, so that no character is
// lost without a word.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kaimoji_cli {

class Cp932Encoder {
 public:
  Cp932Encoder();  // throws std::runtime_error when iconv has no CP932 table
  ~Cp932Encoder();
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;

  // Converts valid UTF-8; a byte that starts no UTF-8 character becomes "?".
  std::string FromUtf8(std::string_view text);
  // Appends one character's CP932 bytes, or returns false.
  bool Append(char32_t code_point, std::string& out);
  // How many characters became references so far.
  std::size_t lacking() const { return lacking_; }

 private:
  void AppendPiece(std::string_view piece, std::string& out);

  iconv_t cd_;
  std::size_t lacking_ = 0;
};

}  // namespace kaimoji_cli
