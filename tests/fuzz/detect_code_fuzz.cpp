// DetectCode on any text: a KanjiCode from 1 to 7, nothing read past the
// terminator (the text's block ends there), nothing written. The length
// form, which skips runs 16 bytes at a time and steps at an ESC at once,
// gives the text form's verdict on the same block. So does the form with
// room behind the text, in a block of the text, its terminator and the 15
// bytes it may read behind them, those the input's bytes again.
#include <algorithm>
#include <memory>

#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"

using kaimoji_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText text(data, size);
  const int code = jconv::DetectCode(text.text());

  Require(code >= jconv::KC_JIS_NEW && code <= jconv::KC_NONE, "DetectCode gave a value outside 1..7");
  Require(text.Block() == text.original() + '\0', "DetectCode changed its text");
  Require(jconv::DetectCode(text.text(), text.length()) == code,
          "DetectCode's length form gave another verdict than its text form");

  const std::unique_ptr<char[]> room(new char[text.length() + 16]);
  std::copy(text.original().begin(), text.original().end(), room.get());
  room[text.length()] = '\0';
  for (std::size_t i = 1; i < 16; ++i) room[text.length() + i] = size ? static_cast<char>(data[i % size]) : 'a';
  Require(jconv::DetectCodeWithRoom(room.get(), text.length()) == code,
          "DetectCode's form with room gave another verdict than its text form");
  return 0;
}
