// The one-walk value pass: percent-decoding and DetectCode at once. It
// follows the verdict itself only through bytes that decide nothing and
// pairs of 0xA1..0xDF; every other case must come out as DetectCode's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jconv.h"
#include "engine/value_pass.h"
#include "tests/support/bytes.h"

using kaimoji_test::Text;
using kaimoji_test::ToHex;

namespace {

struct Case {
  const char* value;    // as the form sends it (Text notation)
  const char* decoded;  // the bytes it stands for (Text notation)
  int code;
};

const Case kCases[] = {
    {"", "", jconv::KC_NONE},
    {"abc+1", "abc 1", jconv::KC_NONE},
    {"%A4%A2", "{A4}{A2}", jconv::KC_EUC_OR_SJIS},
    {"a%A4%A2b%B1%B2", "a{A4}{A2}b{B1}{B2}", jconv::KC_EUC_OR_SJIS},
    {"%B1", "{B1}", jconv::KC_SJIS},                          // a lone lead at the end
    {"%B1a", "{B1}a", jconv::KC_SJIS},                         // a lead before a plain byte
    {"%B1%A0", "{B1}{A0}", jconv::KC_NONE},                    // a pair that decides nothing
    {"a%A4%A2%B1%F0", "a{A4}{A2}{B1}{F0}", jconv::KC_EUC},    // undecided, then EUC-JP
    {"%A4%A2%82%A0", "{A4}{A2}{82}{A0}", jconv::KC_SJIS},      // undecided, then Shift-JIS
    {"%B1%E0%A1%81", "{B1}{E0}{A1}{81}", jconv::KC_SJIS},      // the look-ahead
    {"%B1%E0%A1", "{B1}{E0}{A1}", jconv::KC_EUC_OR_SJIS},      // the look-ahead meets the end
    {"%1B%24B", "{1B}$B", jconv::KC_JIS_NEW},
    {"x%1B", "x{1B}", jconv::KC_NONE},
    {"%A4%A2%1B%24%40", "{A4}{A2}{1B}$@", jconv::KC_JIS_OLD},  // an escape after undecided pairs
    {"%80%A4", "{80}{A4}", jconv::KC_SJIS},                    // 0x80 decides nothing; a lone lead follows
    {"%FF", "{FF}", jconv::KC_NONE},
    {"%00%zz", "  ", jconv::KC_NONE},                          // no value, no digits: spaces
    {"%4", "{04}", jconv::KC_NONE},                            // cut short by the end
    {"%", " ", jconv::KC_NONE},
    {"ab%4gh", "ab{04}h", jconv::KC_NONE},                     // one digit: the escape takes three bytes still
    {"%%41", " 1", jconv::KC_NONE},                            // a "%" as a digit
    {"{A4}{A2}{A4}", "{A4}{A2}{A4}", jconv::KC_SJIS},          // raw bytes pass as they are
};

TEST(ValuePass, DecodesAndClassifiesAsTheStepsDo) {
  for (const Case& c : kCases) {
    const std::string value = Text(c.value);
    std::vector<char> out(value.size() + 1, '\x55');
    const jconv::DecodedValue got = jconv::DecodeAndDetect(value.data(), value.size(), out.data());
    const std::string decoded(out.data(), got.length);
    EXPECT_EQ(ToHex(decoded), ToHex(Text(c.decoded))) << c.value;
    EXPECT_EQ(out[got.length], '\0') << c.value;
    EXPECT_EQ(got.code, c.code) << c.value;
    // The table itself against the plain steps.
    std::vector<char> plain(value.size() + 1);
    jconv::DecodeURL(value.c_str(), plain.data());
    EXPECT_EQ(ToHex(plain.data()), ToHex(Text(c.decoded))) << c.value;
    EXPECT_EQ(jconv::DetectCode(plain.data()), c.code) << c.value;
  }
}

}  // namespace
