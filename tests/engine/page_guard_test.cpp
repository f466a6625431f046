// Every function stops at the terminator: each input is placed so that its
// terminator is the last byte of a readable page and the next page is
// unreadable (see GuardedText), so one byte read past it faults.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/bytes.h"
#include "tests/engine/guarded_text.h"
#include "engine/jconv.h"

using kaimoji_test::GuardedText;
using kaimoji_test::Hex;

namespace {

const char* const kEndings[] = {
    "1B", "1B 24", "1B 28", "61 1B", "61 1B 24", "82", "8E", "E0", "A1", "B1", "DF",
    "A4 E0", "A4 E0 41", "25", "25 41", "61 25", "61 25 41", "1B 24 42 24", "1B 4B 24",
};

TEST(PageGuard, NoFunctionReadsPastTheTerminator) {
  for (const char* ending : kEndings) {
    const std::string text = Hex(ending);
    std::string destination(text.size() + 1, '\0');
    {
      GuardedText input(text);
      jconv::RemoveReturn(input.text(), destination.data());
      jconv::DecodeURL(input.text(), destination.data());
      jconv::DetectCode(input.text());
      jconv::EUC2ShiftJIS(input.text(), destination.data());
      jconv::JIS2ShiftJIS(input.text(), destination.data());
    }
    if (text[0] == '\x1B') {
      GuardedText at(text.substr(1));  // the rest after the ESC, at the page end
      int mode = 0;
      jconv::SkipESCSeq(at.text(), static_cast<unsigned char>(at.text()[0]), &mode);
    }
  }
  SUCCEED();
}

}  // namespace
