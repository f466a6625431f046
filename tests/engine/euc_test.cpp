#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "jconv.h"

using kaimoji_test::Hex;
using kaimoji_test::ToHex;

TEST(EUC2ShiftJIS, WorkedConversions) {
  const struct {
    const char* source;
    const char* destination;
  } cases[] = {
      {"A4 A2", "82 A0"},          {"B0 A1", "88 9F"},       {"A1 A1", "81 40"},
      {"F5 A1", "EB 40"},          {"FE FE", "EF FC"},       {"8E B1", "B1"},
      {"8E DF", "DF"},             {"8E A0", "8E A0"},       {"8E E0", "8E E0"},
      {"8E 41", "8E 41"},          {"A4 41", "A4 41"},       {"A4 A0", "A4 A0"},
      {"A4 FF", "A4 FF"},          {"A4 8E B1", "A4 8E B1"}, {"8F B0 A1", "8F 88 9F"},
      {"61 62 0D 0A", "61 62 0D 0A"}, {"82 A0", "82 A0"},    {"E0 A1", "E0 9F"},
      // Shift-JIS text run through by hand.
      {"82 A2 B1", "82 81 AF"},    {"B1 B2", "89 51"},       {"82 A2 82 A2", "82 A2 82 A2"},
      {"8A BF 8E 9A", "8A BF 8E 9A"},
      // A lead as the last byte is copied; nothing behind the terminator is read.
      {"61 A4", "61 A4"},          {"61 8E", "61 8E"},       {"", ""},
  };
  for (const auto& c : cases) {
    const std::string source = Hex(c.source);
    std::string destination(source.size() + 1, '\x55');
    jconv::EUC2ShiftJIS(source.c_str(), destination.data());
    EXPECT_EQ(ToHex(destination.c_str()), ToHex(Hex(c.destination))) << "source " << c.source;
  }
}
