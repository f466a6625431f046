// Writing the display text as UTF-8 (--to utf-8).
#pragma once

#include <string>
#include <string_view>

#include "cli/byte_buffer.h"
#include "cli/display_text.h"

namespace kaimoji_cli {

// Converts the Shift-JIS text it is given to UTF-8 as it goes to the next
// sink, in pieces whose UTF-8 form stays in the processor's cache. A piece
// may end inside a pair: the bytes at its end that may lead one wait for the
// next piece.
class Utf8ConvertingSink : public TextSink {
 public:
  explicit Utf8ConvertingSink(TextSink& next) : next_(next) {}

  void Write(std::string_view piece) override;
  // Converts and hands on the bytes kept back: they ended the text.
  void Finish();

 private:
  void Convert(std::string_view whole);

  TextSink& next_;
  ByteBuffer utf8_;
  std::string held_;
};

}  // namespace kaimoji_cli
