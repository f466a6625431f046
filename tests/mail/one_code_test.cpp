// The one-code rule on messages made of browser-encoded values.
#include <gtest/gtest.h>

#include "engine/jconv.h"
#include "cli/one_code.h"

namespace kaimoji_cli {
namespace {

// The code is compared only for rows with decided set; charset is empty where the mail names none.
struct Case {
  const char* what;
  std::vector<std::string> values;
  const char* charset;
  bool decided;
  ValueCode code;
};

// Single values can fit several codes, so the message is judged by how many of its values are
// valid in each. In the mixed row 8E 52 and 82 A0 are valid only as Shift-JIS and BB FA only as
// EUC-JP, so Shift-JIS wins by 2 to 1. With a tie, as for A4 A2 alone, the charset decides, and
// without one the message stays undecided.
TEST(OneCode, Table) {
  const Case cases[] = {
      {"UTF-8 form", {"\xE5\xB1\xB1\xE7\x94\xB0", "hello", "\xF0\x9F\x98\x80"}, "", true, ValueCode::Utf8},
      {"EUC-JP form, most values undecided alone",
       {"\xBB\xB3\xC5\xC4", "\xA4\xD2\xA4\xE9", "\xBB\xFA"}, "", true, ValueCode::Euc},
      {"Shift-JIS form with an IBM kanji that looks EUC-JP alone",
       {"\x8E\x52\x93\x63", "\xFB\xFC\x8B\xB4", "\x82\xA0"}, "", true, ValueCode::ShiftJis},
      {"mixed codes: more valid as Shift-JIS", {"\x8E\x52", "\x82\xA0", "\xBB\xFA"}, "", true, ValueCode::ShiftJis},
      {"one 1-character value, either code: undecided", {"\xA4\xA2"}, "", false, ValueCode::ShiftJis},
      {"one 1-character value, charset decides", {"\xA4\xA2"}, "euc-jp", true, ValueCode::Euc},
      {"one 1-character value, valid only as EUC-JP", {"\xBB\xFA"}, "", true, ValueCode::Euc},
      {"no 8-bit value", {"abc", "\x1b$B$\"\x1b(B"}, "", true, ValueCode::Ascii},
      {"valid in neither", {"\xFF\xFE", "\x80"}, "", false, ValueCode::ShiftJis},
  };
  for (const Case& c : cases) {
    // The views point into c.values, which outlives both calls.
    std::vector<std::string_view> values(c.values.begin(), c.values.end());
    std::vector<int> detected;
    for (const std::string& value : c.values) detected.push_back(jconv::DetectCode(value.c_str()));
    // Zeros in place of DetectCode's answers must lead to the same decision, so a caller may leave
    // the detection of each value to DecideMessageCode.
    std::vector<int> unknown(values.size(), 0);
    const MessageCode lazy = DecideMessageCode(values, unknown, c.charset);
    const MessageCode code = DecideMessageCode(values, detected, c.charset);
    EXPECT_EQ(lazy.decided, code.decided) << c.what;
    EXPECT_EQ(lazy.code, code.code) << c.what;
    const std::string why = DescribeMessageCode(code);
    EXPECT_EQ(code.decided, c.decided) << c.what << ": " << why;
    if (c.decided) {
      EXPECT_EQ(code.code, c.code) << c.what << ": " << why;
    }
  }
}

// A decided code overrules what was detected for a single value: 8E 52 is read as EUC-JP although
// it was detected as Shift-JIS. JIS and plain ASCII values are exempt. In an undecided message
// each value goes by its own detection.
TEST(OneCode, EachValueTakesTheMessageCode) {
  MessageCode euc;
  euc.decided = true;
  euc.code = ValueCode::Euc;
  const MessageCode undecided{};
  const struct {
    const char* value;
    int detected;
    // This is a reference, so euc and undecided have to be declared before the table and outlive
    // it.
    const MessageCode& message;
    ValueCode code;
  } cases[] = {
      {"\xA4\xA2", jconv::KC_EUC_OR_SJIS, euc, ValueCode::Euc},
      {"\x8E\x52", jconv::KC_SJIS, euc, ValueCode::Euc},
      {"\x1b$B$\"\x1b(B", jconv::KC_JIS_NEW, euc, ValueCode::Jis},  // JIS keeps JIS
      {"abc", jconv::KC_NONE, euc, ValueCode::Ascii},
      {"\xA4\xA2", jconv::KC_EUC_OR_SJIS, undecided, ValueCode::ShiftJis},  // as the window shows it
      {"\xBB\xFA", jconv::KC_EUC, undecided, ValueCode::Euc},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeOfValue(c.value, c.detected, c.message), c.code) << c.value;
}

TEST(OneCode, ValidityTable) {
  const struct {
    const char* text;
    bool utf8, euc, sjis;
  } cases[] = {
      {"abc", true, true, true},
      {"\xE5\xB1\xB1", true, false, true},     // odd for EUC-JP, a pair and a kana for Shift-JIS
      {"\xC0\xAF", false, true, true},          // overlong
      {"\xED\xA0\x80", false, false, false},    // a surrogate; 0xA0 and 0x80 are no EUC-JP or Shift-JIS
      {"\x8E\xCA\x8E\xDD", false, true, true},  // EUC half-width kana
      {"\xBB\xFA", false, true, false},
      {"\x82\xA0", false, false, true},
      {"\xFB\xFC", false, true, true},
      {"\x82", false, false, false},            // cut off
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.utf8) << c.text;
    EXPECT_EQ(IsValidEucJp(c.text), c.euc) << c.text;
    EXPECT_EQ(IsValidShiftJis(c.text), c.sjis) << c.text;
    const ValueBytes bytes = ScanValue(c.text);
    EXPECT_EQ(bytes.utf8, c.utf8) << c.text;
    EXPECT_EQ(bytes.euc, c.euc) << c.text;
    EXPECT_EQ(bytes.sjis, c.sjis) << c.text;
  }
}

// The scan's three machines against the whole-text checks on every pair of
// bytes from a set that holds each range's edges, alone and cut off, after
// ASCII and before it: a lead, a trail or a byte no code takes wherever
// the rules draw a line. The walk takes two bytes a step from the first
// 8-bit byte, so the pair also comes after an 8-bit text valid in all
// three codes, once on a step's seam and once not.
TEST(OneCode, ScanValidityAsTheWholeTextChecks) {
  const unsigned char edges[] = {0x00, 0x1B, 0x3F, 0x40, 0x7E, 0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90,
                                 0x9F, 0xA0, 0xA1, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED,
                                 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFC, 0xFD, 0xFE, 0xFF};
  const std::string tails[] = {"", "\x80", "\xA1", "\xBF\xBF", "\x90\x80\x80", "a"};
  for (const unsigned char first : edges) {
    for (const unsigned char second : edges) {
      for (const std::string& tail : tails) {
        const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
        for (const std::string& text : {pair + tail, "abc" + pair + tail, "0123456789abcdef" + pair + tail,
                                        "\xC3\xA1" + pair + tail, "\xC3\xA1" "a" + pair + tail}) {
          const ValueBytes bytes = ScanValue(text);
          EXPECT_EQ(bytes.utf8, IsValidUtf8(text)) << testing::PrintToString(text);
          EXPECT_EQ(bytes.euc, IsValidEucJp(text)) << testing::PrintToString(text);
          EXPECT_EQ(bytes.sjis, IsValidShiftJis(text)) << testing::PrintToString(text);
          EXPECT_EQ(bytes.eight_bit, HasEightBit(text)) << testing::PrintToString(text);
        }
      }
    }
  }
}

// The one walk over a value tells what the whole-text checks tell, wherever
// the ESC, the 8-bit bytes and the first byte that is no UTF-8 are, also
// past the first eight bytes that are taken at once.
TEST(OneCode, ScanTable) {
  const struct {
    std::string text;
    bool eight_bit, escape, utf8;
  } cases[] = {
      {"", false, false, true},
      {"abcdefghijklmnop", false, false, true},
      {"abcdefghij\x1b$B$\"\x1b(B", false, true, true},
      {"\x1b", false, true, true},
      {"abcdefghij\xE5\xB1\xB1", true, false, true},
      {"\xE5\xB1\xB1" "abc\x1b", true, true, true},
      {"\xBB\xFA abcdefgh \x1b(B", true, true, false},  // the ESC after the first byte that is no UTF-8
      {"abcdefgh\xE5\xB1", true, false, false},           // cut off at the end
      {"\x1b$B\xA4\xA2", true, true, false},
  };
  for (const auto& c : cases) {
    const ValueBytes bytes = ScanValue(c.text);
    EXPECT_EQ(bytes.eight_bit, c.eight_bit) << c.text;
    EXPECT_EQ(bytes.escape, c.escape) << c.text;
    EXPECT_EQ(bytes.utf8, c.utf8) << c.text;
    EXPECT_EQ(bytes.utf8, IsValidUtf8(c.text)) << c.text;
  }
}

// An ESC or an 8-bit byte is seen wherever it stands, in texts short and
// long enough to be tested a word at a time.
TEST(OneCode, ScanSeesTheByteWhereverItStands) {
  for (std::size_t length = 1; length <= 20; ++length) {
    const ValueBytes plain = ScanValue(std::string(length, 'a'));
    EXPECT_FALSE(plain.eight_bit || plain.escape) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string text(length, 'a');
      text[at] = '\x1b';
      EXPECT_TRUE(ScanValue(text).escape) << length << " " << at;
      EXPECT_FALSE(ScanValue(text).eight_bit) << length << " " << at;
      text[at] = '\xC0';
      EXPECT_TRUE(ScanValue(text).eight_bit) << length << " " << at;
      EXPECT_FALSE(ScanValue(text).utf8) << length << " " << at;
    }
  }
}

// "&#" is seen wherever it stands, also across the seams of the loads that
// take a short text whole and of the steps of 16; an "&" and a "#" that
// are no neighbours, or the other way round, are none.
TEST(OneCode, ScanSeesAReferenceWhereverItStands) {
  for (std::size_t length = 2; length <= 40; ++length) {
    for (std::size_t at = 0; at + 1 < length; ++at) {
      std::string text(length, 'a');
      text[at] = '&';
      text[at + 1] = '#';
      EXPECT_TRUE(ScanValue(text).reference) << length << " " << at;
      std::swap(text[at], text[at + 1]);
      EXPECT_FALSE(ScanValue(text).reference) << length << " " << at;
      if (at + 2 < length) {
        std::swap(text[at + 1], text[at + 2]);
        text[at] = '&';
        EXPECT_FALSE(ScanValue(text).reference) << text;
      }
    }
    std::string eight_bit(length, '\xA4');
    eight_bit[length / 2] = '&';
    EXPECT_FALSE(ScanValue(eight_bit).reference) << length;
    eight_bit[length - 1] = '#';
    EXPECT_EQ(ScanValue(eight_bit).reference, length / 2 == length - 2) << length;
  }
}

}  // namespace
}  // namespace kaimoji_cli
