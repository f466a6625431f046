#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "tests/support/bytes.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"

using kaimoji_test::Hex;
using kaimoji_test::ToHex;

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

// DetectCodeWithRoom on text in a block of exactly the room it may read:
// the text, its terminator and 15 bytes behind it, bytes that would change
// the verdict were they the text's (pair bytes, plain bytes, leads of
// either code, ESC), drawn from seed.
int VerdictWithRoom(const std::string& text, unsigned seed) {
  const unsigned char behind[] = {0xA4, 0xA2, 0x61, 0xFE, 0x82, 0xA1, 0xE0, 0x1B, 0xDF, 0x20};
  const std::unique_ptr<char[]> block(new char[text.size() + 16]);
  std::memcpy(block.get(), text.c_str(), text.size() + 1);
  for (std::size_t i = 1; i < 16; ++i) {
    block[text.size() + i] = static_cast<char>(behind[(seed + i * i) % sizeof behind]);
  }
  return jconv::DetectCodeWithRoom(block.get(), text.size());
}

}  // namespace

// Texts that send the verdict into long look-aheads after a lead 0xA1..0xDF
// and a partner 0xE0..0xEF, ended by every kind of byte at every distance;
// the form with room behind the text too.
TEST(DetectCode, LengthFormGivesTheTextFormsVerdict) {
  const unsigned char ends[] = {0x20, 0x3F, 0x81, 0x8D, 0x8F, 0x9F, 0xFD, 0xFE, 0x8E, 0x1B};
  std::mt19937 random(7);
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    for (std::size_t n = random() % 80; n > 0; --n) {
      const unsigned r = random();
      if (r % 8 == 0) {
        text += static_cast<char>(ends[r / 8 % sizeof ends]);
      } else if (r % 8 < 4) {
        text += static_cast<char>(r % 8 == 1 ? 0xA1 + r / 8 % 0x3F : 0xE0 + r / 8 % 0x10);
      } else {
        text += static_cast<char>(0x40 + r / 8 % 0xC0);  // any byte from 0x40 up
      }
    }
    // Exactly text and terminator, so that a read behind them is seen.
    const std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    const int verdict = jconv::DetectCode(text.c_str());
    ASSERT_EQ(jconv::DetectCode(block.get(), text.size()), verdict) << ToHex(text);
    ASSERT_EQ(VerdictWithRoom(text, random()), verdict) << ToHex(text);
  }
}

// Runs of plain bytes and of undecided pairs that the length form skips 16
// bytes at a time, broken by every byte that decides or starts a look-ahead,
// at every offset and on both sides of a pair; the form with room behind
// the text too, whose short texts and last bytes take the same loads.
TEST(DetectCode, LengthFormSkipsOnlyWhatDecidesNothing) {
  const unsigned char singles[] = {0x1B, 0x24, 0x42, 0x40, 0x4B, 0x28, 0x8E, 0x81, 0x9F, 0xA0, 0xFF,
                                   0xE0, 0xEF, 0xF0, 0xFD, 0xFE, 0xDF, 0xA1, 0x20, 0x7F, 0x80, 0x0A, 0x0D, 0x01, 0x1F};
  std::mt19937 random(9);
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    for (std::size_t n = random() % 12; n > 0; --n) {
      const unsigned r = random();
      const std::size_t run = r / 16 % 40;
      switch (r % 4) {
        case 0:  // plain bytes
          for (std::size_t i = 0; i < run; ++i) text += static_cast<char>(0x20 + random() % 0x60);
          break;
        case 1:  // EUC-JP pairs, the second byte anywhere in 0xA1..0xFE
          for (std::size_t i = 0; i < run; ++i) text += static_cast<char>(0xA1 + random() % 0x3F);
          for (std::size_t i = 0; i < run; ++i) text += static_cast<char>(0xA1 + random() % 0x5E);
          break;
        case 2:  // pairs of 0xA1..0xFE in any order
          for (std::size_t i = 0; i < 2 * run; ++i) text += static_cast<char>(0xA1 + random() % 0x5E);
          break;
        default:
          text += static_cast<char>(singles[r / 4 % sizeof singles]);
      }
    }
    const std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    const int verdict = jconv::DetectCode(text.c_str());
    ASSERT_EQ(jconv::DetectCode(block.get(), text.size()), verdict) << ToHex(text);
    ASSERT_EQ(VerdictWithRoom(text, random()), verdict) << ToHex(text);
  }
}

// Short texts of bytes 0xA1..0xFE, as names and subjects in EUC-JP are,
// whose verdict the form with room takes from masks: the bytes at each
// border of the rules' ranges (0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFE) in
// every order, of every length below 16, odd ones too, and a byte from
// outside at the end.
TEST(DetectCode, FormWithRoomOnShortKanjiTexts) {
  const unsigned char borders[] = {0xA1, 0xA4, 0xDF, 0xE0, 0xE5, 0xEF, 0xF0, 0xFC, 0xFD, 0xFE};
  const unsigned char outside[] = {0x41, 0x8E, 0x82, 0xFF, 0xA0};
  std::mt19937 random(5);
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    for (std::size_t n = random() % 16; n > 0; --n) text += static_cast<char>(borders[random() % sizeof borders]);
    if (random() % 8 == 0 && !text.empty()) text.back() = static_cast<char>(outside[random() % sizeof outside]);
    ASSERT_EQ(VerdictWithRoom(text, random()), jconv::DetectCode(text.c_str())) << ToHex(text);
  }
}

// Texts of 16 to 32 bytes that the form with room takes as plain from two
// loads (mail addresses, numbers), at every length, with one byte that is
// not plain or ends the text early at every place: ESC (which opens JIS),
// a byte of 0x80 or more of each kind, a zero byte (the text form stops
// there). The bytes behind the terminator are not plain: the verdict is
// the text's whatever lies there.
TEST(DetectCode, FormWithRoomOnPlainTextsOfTwoLoads) {
  const std::string breakers[] = {"\x1B", "\x1B$B", "\x80", "\xA4\xA2", "\x82\xA0", "\xFE", std::string(1, '\0')};
  for (std::size_t length = 14; length <= 34; ++length) {
    std::string plain;
    for (std::size_t i = 0; i < length; ++i) plain += static_cast<char>('a' + i % 26);
    ASSERT_EQ(VerdictWithRoom(plain, static_cast<unsigned>(length)), jconv::KC_NONE) << length;
    for (const std::string& breaker : breakers) {
      for (std::size_t at = 0; at + breaker.size() <= length; ++at) {
        const std::string text = plain.substr(0, at) + breaker + plain.substr(at + breaker.size());
        const std::string upto_nul = text.substr(0, text.find('\0'));
        const std::unique_ptr<char[]> block(new char[text.size() + 16]);
        std::memcpy(block.get(), text.data(), text.size());
        block[text.size()] = '\0';
        std::memset(block.get() + text.size() + 1, '\xA4', 15);
        ASSERT_EQ(jconv::DetectCodeWithRoom(block.get(), text.size()), jconv::DetectCode(upto_nul.c_str()))
            << ToHex(text);
      }
    }
  }
}
