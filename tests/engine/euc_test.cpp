#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/jconv.h"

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

// EUC-JP kanji runs broken by half-width katakana, ASCII, line breaks and
// bytes of no pair, at odd places, as the length form's 16-byte runs meet them.
TEST(EUC2ShiftJIS, LengthFormWritesWhatTheTextFormWrites) {
  const unsigned char others[] = {0x8E, 0x8F, 0x41, 0x0D, 0x0A, 0xA0, 0xFF, 0x82};
  std::mt19937 random(99);
  for (int round = 0; round < 50000; ++round) {
    std::string input(random() % 90, '\0');
    const unsigned other_share = random() % 6;
    for (char& c : input) {
      const unsigned r = random();
      c = static_cast<char>(r % 16 < other_share ? others[r / 16 % sizeof others] : 0xA1 + r / 16 % 0x5E);
    }
    std::string expected(input.size() + 1, '\0');
    jconv::EUC2ShiftJIS(input.c_str(), expected.data());
    expected.resize(std::strlen(expected.c_str()));
    const std::unique_ptr<char[]> source(new char[input.size()]);  // exact: a read behind is seen
    std::memcpy(source.get(), input.data(), input.size());
    std::vector<char> got(input.size() + 1, '\x55');
    const std::size_t length = jconv::EUC2ShiftJIS(source.get(), input.size(), got.data());
    ASSERT_EQ(std::string(got.data(), length + 1), expected + '\0') << ToHex(input);
  }
}
