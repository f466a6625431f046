#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "jconv.h"

using kaimoji_test::Hex;

namespace {

struct Case {
  const char* text;  // hex bytes, the terminator follows
  int code;
};

const Case kCases[] = {
    {"", 7},
    {"6E 61 6D 65 3D 61 62 63 20 31 32 33", 7},
    {"1B 24 42 24 33 24 73 1B 28 42", 1},
    {"1B 24 40 24 33 24 73 1B 28 4A", 2},
    {"1B 4B 24 33 24 73 1B 48", 3},
    {"1B 28 42 61 62 63", 7},
    {"1B 24 41 61 62", 7},
    {"1B 1B 24 42", 7},
    {"A4 A2", 6},
    {"A4 B3 A4 F3 A4 CB", 4},
    {"B4 C1 BB FA", 4},
    {"82 A0", 5},
    {"8A BF 8E 9A", 5},
    {"61 62 63 82 A0", 5},
    {"B1 B2", 6},
    {"B1", 5},
    {"B1 61", 5},
    {"B1 A0", 7},
    {"B1 FF", 7},
    {"B1 1B 24 42", 5},
    {"8E 1B 24 42", 7},
    {"E0 1B 24 42", 7},
    {"B1 B2 F0", 4},
    {"8E B1", 6},
    {"8E 40", 5},
    {"8E 80", 5},
    {"8E A0", 5},
    {"8E E0", 5},
    {"8E FC", 5},
    {"8E DF", 6},
    {"8E 7F", 7},
    {"8E FD", 7},
    {"8E", 7},
    {"E0 40", 5},
    {"E0 80", 5},
    {"E0 A0", 5},
    {"E0 A1", 6},
    {"EF FC", 6},
    {"E0 A1 81", 5},
    {"E0 FD", 4},
    {"E0 FE", 4},
    {"E0 3F", 7},
    {"E0 7F", 7},
    {"E0 FF", 7},
    {"E0", 7},
    {"F0 A1", 4},
    {"FD 41", 4},
    {"FE", 4},
    {"A4 F0", 4},
    {"A4 FE", 4},
    {"A4 E0", 6},
    {"A4 E0 41 42 81", 5},
    {"A4 E0 41 FD", 4},
    {"A4 E0 20 81", 5},
    {"A4 E0 1B 24 42", 6},
    {"A4 A2 1B 24 42", 1},
    {"A4 A2 FD", 4},
    {"80 A0 FF", 7},
    {"1B", 7},
    {"1B 24", 7},
    // The first decisive place wins; later escapes are never read.
    {"1B 24 42 1B 24 40", 1},
    {"82 A0 1B 24 42", 5},
    {"B1 A0 82", 5},
};

TEST(DetectCode, Table) {
  for (const Case& c : kCases) {
    EXPECT_EQ(jconv::DetectCode(Hex(c.text).c_str()), c.code) << "text " << c.text;
  }
}

TEST(DetectCode, NamesItsCodes) {
  EXPECT_STREQ(jconv::KanjiCodeName(jconv::KC_JIS_NEW), "KC_JIS_NEW");
  EXPECT_STREQ(jconv::KanjiCodeName(jconv::KC_EUC_OR_SJIS), "KC_EUC_OR_SJIS");
  EXPECT_STREQ(jconv::KanjiCodeName(jconv::KC_NONE), "KC_NONE");
  EXPECT_STREQ(jconv::KanjiCodeName(0), "?");
  EXPECT_STREQ(jconv::KanjiCodeName(8), "?");
}

}  // namespace
