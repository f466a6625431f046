// DetectCode on any text: a KanjiCode from 1 to 7, nothing read past the
// terminator (the text's block ends there), nothing written. The length
// form, which skips runs 16 bytes at a time and steps at an ESC at once,
// gives the text form's verdict on the same block.
#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"

using kaimoji_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText text(data, size);
  const int code = jconv::DetectCode(text.text());

  Require(code >= jconv::KC_JIS_NEW && code <= jconv::KC_NONE, "DetectCode gave a value outside 1..7");
  Require(text.Block() == text.original() + '\0', "DetectCode changed its text");
  Require(jconv::DetectCode(text.text(), text.length()) == code,
          "DetectCode's length form gave another verdict than its text form");
  return 0;
}
