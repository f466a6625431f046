// What the "EUC to SJIS" button does to the whole text, done to the text
// piece by piece as it goes to its sink: a pair split between two pieces is
// converted as one.
#pragma once

#include <memory>
#include <string_view>

#include "cli/display_text.h"

namespace kaimoji_cli {

class EucConvertingSink : public TextSink {
 public:
  explicit EucConvertingSink(TextSink& next) : next_(next) {}

  // Converts piece (no NUL) and hands the result on; a last byte that would
  // begin a pair with the next piece's first is kept back.
  void Write(std::string_view piece) override;
  // Hands on the byte kept back, if any: it ended the text.
  void Finish();

 private:
  char* Room(std::size_t size);

  TextSink& next_;
  std::unique_ptr<char[]> converted_;
  std::size_t capacity_ = 0;
  char held_ = 0;
  bool holding_ = false;
};

// Keeps what it is given, for the texts that are written whole.
class StringSink : public TextSink {
 public:
  void Write(std::string_view bytes) override { text_.append(bytes); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace kaimoji_cli
