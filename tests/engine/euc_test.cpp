#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"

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

// The form with room against the text form's result, in blocks of exactly
// the room it may use: the text, its terminator and 15 bytes of kanji
// behind it; a destination of 16 bytes at least.
void ExpectRoomFormAsTextForm(const std::string& input, const std::string& expected) {
  const std::unique_ptr<char[]> source(new char[input.size() + 16]);
  std::memcpy(source.get(), input.c_str(), input.size() + 1);
  std::memset(source.get() + input.size() + 1, '\xA4', 15);
  std::vector<char> got(std::max<std::size_t>(input.size() + 1, 16), '\x55');
  const std::size_t length = jconv::EUC2ShiftJISWithRoom(source.get(), input.size(), got.data());
  const std::string result(got.data(), length + 1);
  if (result != expected + '\0') FAIL() << "with room " << ToHex(result) << " for " << ToHex(input);
  if (input.size() >= 16) return;
  // A short text converted where it stands, as the form decoder does.
  const std::size_t in_place = jconv::EUC2ShiftJISWithRoom(source.get(), input.size(), source.get());
  const std::string converted(source.get(), in_place + 1);
  if (converted != expected + '\0') FAIL() << "in place " << ToHex(converted) << " for " << ToHex(input);
}

// The length form against the text form. Blocks of their exact sizes, so
// that the address sanitizer sees any byte read behind the input or written
// behind the destination.
void ExpectLengthFormAsTextForm(const std::string& input) {
  std::string expected(input.size() + 1, '\0');
  jconv::EUC2ShiftJIS(input.c_str(), expected.data());
  expected.resize(std::strlen(expected.c_str()));
  const std::unique_ptr<char[]> source(new char[input.size()]);
  std::memcpy(source.get(), input.data(), input.size());
  std::vector<char> got(input.size() + 1, '\x55');
  const std::size_t length = jconv::EUC2ShiftJIS(source.get(), input.size(), got.data());
  const std::string result(got.data(), length + 1);
  if (result != expected + '\0') FAIL() << ToHex(result) << " for " << ToHex(input);
  ExpectRoomFormAsTextForm(input, expected);
}

// EUC-JP kanji runs broken by half-width katakana, ASCII, line breaks and
// bytes of no pair, at odd places, as the length form's windows meet them.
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
    ExpectLengthFormAsTextForm(input);
  }
}

// A run of every length from every offset, so that it starts, stops and
// ends on both sides of the 16- and 32-byte windows, of the seam where a
// text of 16 to 31 bytes has its two halves overlap, and of the value's end,
// behind ASCII or behind half-width katakana (whose result is shorter than
// the text, so a last window overlapping it has less room before it).
TEST(EUC2ShiftJIS, LengthFormAtEveryWindowEdge) {
  // Pairs of kanji, of katakana, both in turn, leads whose run is odd, and
  // kanji whose pairs change parity at each ASCII byte.
  const char* const runs[] = {"\xB0\xA1", "\x8E\xB1", "\xA4\xA2\x8E\xDF", "\xA4", ("\xB0\xA1\xA4\xA2" "a")};
  const std::string befores[] = {"a", "\x8E\xB2"};
  const char* const endings[] = {"",     "a",    "\r\n",         "\x8E",     "\xA4",
                                 "\x8E\x41", "\xA4\x41", "\x8F\xB0\xA1", "\xFF", "\x8E\xE0"};
  for (const std::string& before : befores) {
    for (std::size_t prefix = 0; prefix * before.size() <= 34; ++prefix) {
      for (const char* pattern : runs) {
        for (std::size_t run = 0; run <= 70; ++run) {
          for (const char* ending : endings) {
            std::string text;
            for (std::size_t n = 0; n < prefix; ++n) text += before;
            const std::string unit = pattern;
            for (std::size_t n = 0; n < run; ++n) text += unit[n % unit.size()];
            text += ending;
            ExpectLengthFormAsTextForm(text);
            ExpectLengthFormAsTextForm(text + "xyz");
          }
        }
      }
    }
  }
}

// Texts of several windows of 32 bytes, which the length form takes whole:
// a step that begins at a window's last byte is carried into the next, and
// a run of leads may carry through whole windows of leads. Each pattern,
// repeated, from every place in a window, and behind a dropped 0x8E, whose
// result is a byte shorter than its source.
TEST(EUC2ShiftJIS, LengthFormCarriesStepsAcrossWholeWindows) {
  const char* const patterns[] = {
      "\xA4",                      // one run of leads through every window
      "\xB0\xA1",                  // kanji pairs
      "\x8E\xB1",                  // half-width katakana, their 0x8E dropped
      "\x8E\xB1\xA4\xA2",          // katakana and kanji in turn
      "\x8E\x41",                  // a 0x8E kept before a byte of no katakana
      "\xA4\x41",                  // a kanji lead that takes an ASCII byte
      "body:\r\n\xA4\xA2\xB0",     // a form's field lines, a pair left open
      "\x82\xA0\x8E\xB1\xB0",      // Shift-JIS bytes among EUC-JP ones
  };
  const std::string befores[] = {"a", "\x8E\xB2"};
  for (const std::string& before : befores) {
    for (std::size_t prefix = 0; prefix < 64; ++prefix) {
      for (const char* pattern : patterns) {
        std::string text;
        for (std::size_t n = 0; n < prefix; ++n) text += before;
        const std::string unit = pattern;
        while (text.size() < 160) text += unit;
        for (std::size_t length : {text.size() - 31, text.size() - 32, text.size() - 33, text.size()}) {
          ExpectLengthFormAsTextForm(text.substr(0, length));
        }
      }
    }
  }
}

// Long form-like texts: ASCII, line breaks, kanji and katakana pairs,
// Shift-JIS pairs and stray leads at random, as the "EUC to SJIS" button
// meets them in a whole display text.
TEST(EUC2ShiftJIS, LengthFormOnLongMixedTexts) {
  const char* const pieces[] = {"body:", "\r\n", "\xA4\xA2", "\xB0\xA1", "\x8E\xB1", "\x8E\xDF",
                                "\x82\xA0", "\x8E", "\xA4", "\xFE\xFE", "\x8F\xB0\xA1", "a"};
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string input;
    const std::size_t length = 64 + random() % 400;
    while (input.size() < length) input += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    ExpectLengthFormAsTextForm(input);
  }
}
