#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/jis_stepwise.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"

using kaimoji_test::Hex;
using kaimoji_test::ToHex;

namespace {

TEST(jis2sjis, Table) {
  const struct {
    unsigned short j1, j2, lead, trail;
  } cases[] = {
      {0x21, 0x21, 0x81, 0x40}, {0x24, 0x22, 0x82, 0xA0}, {0x30, 0x21, 0x88, 0x9F},
      {0x21, 0x5F, 0x81, 0x7E}, {0x21, 0x60, 0x81, 0x80}, {0x21, 0x7E, 0x81, 0x9E},
      {0x22, 0x21, 0x81, 0x9F}, {0x22, 0x7E, 0x81, 0xFC}, {0x5E, 0x21, 0x9F, 0x9F},
      {0x5F, 0x21, 0xE0, 0x40}, {0x7E, 0x7E, 0xEF, 0xFC}, {0x20, 0x21, 0x80, 0x9F},
      {0x24, 0x00, 0x82, 0x7E}, {0x25, 0x00, 0x83, 0x1F}, {0xFF, 0x21, 0x30, 0x40},
      {0x9F, 0x21, 0x00, 0x40},
  };
  for (const auto& c : cases) {
    unsigned short first = c.j1, second = c.j2;
    jconv::jis2sjis(first, second);
    EXPECT_EQ(first & 0xFF, c.lead) << std::hex << c.j1 << " " << c.j2;
    EXPECT_EQ(second & 0xFF, c.trail) << std::hex << c.j1 << " " << c.j2;
  }
}

// Runs JIS2ShiftJIS on a private copy; returns {destination, source afterwards}.
// The source afterwards is the whole old buffer (terminator included), so the
// zero bytes left by each removal are part of what is compared.
std::pair<std::string, std::string> Convert(const std::string& input) {
  std::string source = input;  // c_str() adds the terminator
  std::string destination(input.size() + 1, '\x55');
  jconv::JIS2ShiftJIS(source.data(), destination.data());
  return {destination.c_str(), std::string(source.data(), input.size() + 1)};
}

// The source afterwards as written in the tables, padded with the zero bytes
// that take the place of the removed ones, and the old terminator.
std::string Afterwards(const std::string& text, size_t oldLength) {
  std::string out = text;
  out.resize(oldLength + 1, '\0');
  return out;
}

TEST(JIS2ShiftJIS, WorkedConversions) {
  const struct {
    const char* source;
    const char* destination;
    const char* afterwards;  // nullptr: unchanged
  } cases[] = {
      {"1B 24 42 30 21 1B 28 42", "88 9F", "1B 42 30 21 1B 42"},
      {"1B 24 40 24 33 24 73 1B 28 4A", "82 B1 82 F1", "1B 40 24 33 24 73 1B 4A"},
      {"1B 4B 24 33 24 73 1B 48 78", "82 B1 82 F1 78", nullptr},
      {"82 A0 1B 24 42 24 22 1B 28 42", "82 A0 82 A0", "82 A0 1B 42 24 22 1B 42"},
      {"1B 24 42 24 33 0D 0A 24 33", "82 B1 0D 0A 24 33", "1B 42 24 33 0D 0A 24 33"},
      {"1B 24 42 24 0D 0A", "82 8B 0A", "1B 42 24 0D 0A"},
      {"1B 24 42 24 1B 28 42", "82 99 84 C0", "1B 42 24 1B 28 42"},
      {"1B 24 1B 24 42 24 22", "82 C0 82 A0", "1B 1B 24 42 24 22"},
      {"1B 28 0D 0A", "0A", "1B 0D 0A"},
      {"1B 28 49 31 32", "31 32", "1B 49 31 32"},
      {"1B 78 61 62", "61 62", nullptr},
      {"1B 24 42 24 33 24", "82 B1 82 7E", "1B 42 24 33 24"},
      {"61 62 1B", "61 62", nullptr},
      // The terminator ends every step: ESC $ and ESC ( as the last bytes.
      {"61 1B 24", "61", "61 1B"},
      {"61 1B 28", "61", "61 1B"},
      {"41 80 FF", "41 80 FF", nullptr},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    const std::string input = Hex(c.source);
    const auto [destination, afterwards] = Convert(input);
    EXPECT_EQ(ToHex(destination), ToHex(Hex(c.destination))) << "source " << c.source;
    const std::string expected = Afterwards(c.afterwards ? Hex(c.afterwards) : input, input.size());
    EXPECT_EQ(ToHex(afterwards), ToHex(expected)) << "source " << c.source;
  }
}

// The stepwise conversion on a private copy, as Convert does it.
std::pair<std::string, std::string> ConvertStepwise(const std::string& input) {
  std::string source = input + '\0';
  const std::string destination = kaimoji_test::JisStepwise(source.data());
  return {destination, source};
}

TEST(JIS2ShiftJIS, OnePassEqualsOneSkipPerEscape) {
  const unsigned char alphabet[] = {0x1B, 0x24, 0x28, 0x42, 0x4B, 0x48, 0x0D, 0x0A, 0x21, 0x7E, 0x80, 0xFF};
  std::mt19937 random(2024);
  for (int round = 0; round < 20000; ++round) {
    std::string input(random() % 24, '\0');
    for (char& c : input) c = static_cast<char>(alphabet[random() % sizeof alphabet]);
    EXPECT_EQ(Convert(input), ConvertStepwise(input)) << ToHex(input);
  }
}

// What the text form writes: result and terminator, found as the bytes that
// come out alike over two different fillings of the destination.
std::string TextFormResult(const std::string& input) {
  std::string written[2];
  const char fill[2] = {'\x55', '\xAA'};
  for (int k = 0; k < 2; ++k) {
    std::string source = input;
    written[k].assign(input.size() + 1, fill[k]);
    jconv::JIS2ShiftJIS(source.data(), written[k].data());
  }
  std::size_t n = 0;
  while (n < written[0].size() && written[0][n] == written[1][n]) ++n;
  return written[0].substr(0, n);
}

// Escape sequences, long kanji runs (in pairs and broken off at odd places)
// and line breaks, as the length form's 16-byte runs meet them.
std::string RandomJis(std::mt19937& random) {
  static const char* const kTokens[] = {"\x1B$B", "\x1B(B", "\x1BK", "\x1BH", "\x1B$@", "\x1B", "\r", "\n", "$", "("};
  std::string text;
  const std::size_t tokens = random() % 12;
  for (std::size_t t = 0; t < tokens; ++t) {
    if (random() % 2) {
      text += kTokens[random() % std::size(kTokens)];
      continue;
    }
    for (std::size_t n = random() % 40; n > 0; --n) {
      const unsigned r = random();
      text += static_cast<char>(r % 5 ? 0x21 + r / 5 % 0x5E : 0x80 + r / 5 % 0x80);
    }
  }
  return text;
}

// The form with room against the text form's result, in blocks of exactly
// the room it may use: the text and 31 bytes behind it, either bytes that
// would end a kanji run taken for the text's (an ESC, a line break, the
// closing escape) or pairs that would extend it (one of them converting to
// a zero byte); a destination of the text's length + 32 bytes.
void ExpectRoomFormAsTextForm(const std::string& input, const std::string& expected) {
  for (const std::string behind : {"\x1B(B\r\n!\x1B$B", "!\x9F!#"}) {
    const std::unique_ptr<char[]> source(new char[input.size() + 31]);
    std::memcpy(source.get(), input.data(), input.size());
    for (std::size_t i = 0; i < 31; ++i) source[input.size() + i] = behind[i % behind.size()];
    std::vector<char> got(input.size() + 32, '\x55');
    const std::size_t length = jconv::JIS2ShiftJISWithRoom(source.get(), input.size(), got.data());
    ASSERT_EQ(ToHex(std::string(got.data(), expected.size())), ToHex(expected)) << "with room " << ToHex(input);
    ASSERT_EQ(length, expected.find('\0')) << "with room " << ToHex(input);
  }
}

// The length form against the text form. Blocks of their exact sizes, so
// that the address sanitizer sees any byte read behind the input or written
// behind the destination; a zero byte made of a malformed pair ends the result.
void ExpectLengthFormAsTextForm(const std::string& input) {
  const std::string expected = TextFormResult(input);
  const std::unique_ptr<char[]> source(new char[input.size()]);
  std::memcpy(source.get(), input.data(), input.size());
  std::vector<char> got(input.size() + 1, '\x55');
  const std::size_t length = jconv::JIS2ShiftJIS(source.get(), input.size(), got.data());
  ASSERT_EQ(ToHex(std::string(got.data(), expected.size())), ToHex(expected)) << ToHex(input);
  ASSERT_EQ(length, expected.find('\0')) << ToHex(input);
  ExpectRoomFormAsTextForm(input, expected);
}

TEST(JIS2ShiftJIS, LengthFormWritesWhatTheTextFormWrites) {
  std::mt19937 random(77);
  for (int round = 0; round < 50000; ++round) {
    ExpectLengthFormAsTextForm(RandomJis(random));
  }
}

// A kanji run of every length from every offset, so that it starts, stops
// and ends on both sides of the 16- and 32-byte windows and of the value's
// end; the last pair is a plain one or one that converts to a zero byte.
TEST(JIS2ShiftJIS, LengthFormAtEveryWindowEdge) {
  const char* const endings[] = {"\x1B(B", "\x1B(J", "\x1B(I", "\r\n", "\n", "\x1B", "\x1B$", "\x1B(", "\x1BK", ""};
  const char* const last_pairs[] = {"0!", "\x9F!", "$\x82"};
  for (std::size_t prefix = 0; prefix <= 34; ++prefix) {
    for (std::size_t run = 0; run <= 36; ++run) {
      for (const char* ending : endings) {
        for (const char* last : last_pairs) {
          std::string kanji;
          for (std::size_t n = 0; n < run; ++n) kanji += static_cast<char>(0x30 + n % 0x40);
          if (run >= 2) kanji.replace(run - 2, 2, last);
          const std::string plain(prefix, 'a');
          ExpectLengthFormAsTextForm(plain + "\x1B$B" + kanji + ending + "xyz");
          ExpectLengthFormAsTextForm(plain + "\x1B$B" + kanji + ending);
        }
      }
    }
  }
}

// n bytes of kanji pairs, none a stop.
std::string Pairs(std::size_t n) {
  std::string run;
  for (std::size_t i = 0; i < n; ++i) run += static_cast<char>(0x21 + (i * 7) % 0x5E);
  return run;
}

// Values that are one kanji run (ESC $ B, pairs, ESC ( and a byte) or
// nearly so, and the line break between two kanji lines: the shapes that
// skip the loop's steps, and those that look like them but must not.
TEST(JIS2ShiftJIS, LengthFormOnWholeRunsAndLineBreaks) {
  const std::string open = "\x1B$B";
  const std::string close = "\x1B(B";
  const std::string cases[] = {
      open + close,                                    // no pairs
      open + Pairs(2) + close,                           // one pair
      open + Pairs(12) + "\x1B(J",                       // the closing escape's last byte is any
      open + Pairs(28) + close,                          // the most one window holds
      open + Pairs(30) + close,                          // the closing escape in a second window
      open + Pairs(32) + close,                          // a second window of the escape alone
      open + Pairs(60) + close,                          // the most two windows hold
      open + Pairs(62) + close,                          // one more pair: the steps
      open + Pairs(11) + close,                          // a lone last byte pairs with the ESC
      open + Pairs(40) + "\x9F!" + close,                // a pair that converts to a zero byte
      open + "\x9F!" + Pairs(40) + close,                // the same in the first window
      open + Pairs(3) + "\x1B" + Pairs(4) + close,         // an ESC as a pair's second byte
      open + Pairs(4) + "\r\n" + Pairs(2) + close,         // a line break inside
      open + Pairs(34) + "\n" + close,                   // the same in the second window
      open + Pairs(6) + "\x1B$B",                        // closed by another opening
      open + Pairs(4) + "\n(B",                           // a line break where the closing ESC would be
      open + Pairs(40) + "\r(B",                          // the same in the second window
      open + Pairs(6) + "\x1B(",                         // the closing escape cut short
      open + Pairs(6) + "\x1B(\x1B",                     // its last byte an ESC
      open + Pairs(6) + "\x1B(\r",                       // or a CR
      open + Pairs(6) + close + "x",                     // a byte after it
      "\x1B$@" + Pairs(6) + close,                       // another opening
      open + Pairs(6) + close + "\r\n" + open + Pairs(4) + close,   // two lines
      open + Pairs(40) + close + "\r\n\x1B$@" + Pairs(40) + close,  // the next line's other opening
      open + Pairs(6) + close + "\r\n\x1B$",             // the escape cut short at the end
      open + Pairs(6) + close + "\r\n\x1B(B" + Pairs(4),   // no kanji mode after the break
      open + Pairs(6) + close + "\r\n\x1B" "K" + Pairs(4), // ESC K: kanji mode, no byte removed
      open + Pairs(6) + close + "\n\x1B$B" + Pairs(4),     // a lone LF
      "ab\r\n\x1B$B" + Pairs(4) + close,                 // a break out of kanji mode from the start
      "a\x1B(",                                          // an escape cut short after plain bytes
      open + Pairs(96) + close + "\r\n" + open + Pairs(70) + close,  // whole windows of pairs, line after line
      open + Pairs(64) + "\x9F!" + Pairs(30) + close,     // a zero-making pair in a whole window
      open + Pairs(65) + "\x1B" + Pairs(40) + close,      // an ESC as a pair's second byte in one
      open + Pairs(64) + "\r\n" + Pairs(10),              // a stop right after two whole windows
      open + Pairs(64),                                   // the text ends with them
      "x" + open + Pairs(70) + close,                     // pairs from an odd place of the text
      open + Pairs(4) + "\x1B(",                          // and after pairs
  };
  for (const std::string& text : cases) ExpectLengthFormAsTextForm(text);
}

TEST(SkipESCSeq, RemovesDollarAndParenAndSetsTheMode) {
  const struct {
    char ch;
    const char* afterwards;
    int mode;
  } cases[] = {
      {'$', "B x", 1}, {'(', "B x", 0}, {'K', "KB x", 1}, {'H', "HB x", 0}, {'@', "@B x", 0},
  };
  for (const auto& c : cases) {
    char text[8] = {};
    text[0] = c.ch;
    std::strcpy(text + 1, "B x");
    int mode = -1;
    jconv::SkipESCSeq(text, static_cast<unsigned char>(c.ch), &mode);
    EXPECT_STREQ(text, c.afterwards) << c.ch;
    EXPECT_EQ(mode, c.mode) << c.ch;
    if (c.ch == '$' || c.ch == '(') {
      EXPECT_EQ(text[4], '\0') << "the old terminator stays zero";
    }
  }
}

}  // namespace
