// String routines of code page 932.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/WinApi.h"
#include "tests/surface/harness.h"

namespace {

TEST(CharNext, StepsOverADoubleByteCharacterWhole) {
  struct Case {
    const char* text;
    std::ptrdiff_t step;
  };
  const std::vector<Case> cases{
      {"\x81\x40", 2}, {"\x9F\x40", 2}, {"\xE0\x40", 2}, {"\xFC\x40", 2},  // lead bytes
      {"\x80\x40", 1}, {"\xA0\x40", 1}, {"\xDF\x40", 1}, {"\xFD\x40", 1},  // not lead bytes
      {"a", 1},        {"\x82", 1},     {"", 0},                           // a lead byte before the end; the end
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.text));
    EXPECT_EQ(AnsiNext(test.text) - test.text, test.step);
  }
}

// Where the two systems differ: the real wnsprintf returns -1 for a text it
// had to cut (and for no room at all), the model the bytes it wrote.
TEST(Wnsprintf, NeverWritesPastTheBuffer) {
  const bool model = surface_test::RunningOn() == surface_test::System::Model;
  char buffer[16];
  EXPECT_EQ(wnsprintf(buffer, sizeof buffer, "Could not open \"%s\"", "/tmp/x"), model ? 15 : -1);
  EXPECT_STREQ(buffer, "Could not open ");
  EXPECT_EQ(wnsprintf(buffer, sizeof buffer, "%d-%s", 42, "caf\xE9"), 7);
  EXPECT_STREQ(buffer, "42-caf\xE9");
  EXPECT_EQ(wnsprintf(buffer, 0, "x"), model ? 0 : -1);
}

TEST(LstrFunctions, MeasureAndCopyBytes) {
  char copy[8];
  EXPECT_EQ(lstrcpy(copy, "\x82\xA0z"), copy);
  EXPECT_STREQ(copy, "\x82\xA0z");
  EXPECT_EQ(lstrlen(copy), 3);
  std::string big(70000, 'x');
  EXPECT_EQ(lstrlen(big.c_str()), 70000);
}

}  // namespace
