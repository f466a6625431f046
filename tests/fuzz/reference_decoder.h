// The form message decoder written the plain way, step by step as the
// decoding of one message is laid down: every search starts afresh at the
// front of what is left and walks it one code page 932 character at a time.
// Slow on long messages, but easy to check by eye; the fuzz target compares
// the real decoder with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kaimoji_fuzz {

struct ReferenceResult {
  std::string text;         // the view's text afterwards
  bool button = false;      // the EUC re-conversion button afterwards
  bool format_error = false;
  std::vector<int> codes;   // the kanji code of each value
};

ReferenceResult ReferenceDecode(std::string_view message);

}  // namespace kaimoji_fuzz
