// The byte mapping at the edge between the model's Shift-JIS and Qt's Unicode.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/Cp932.h"

namespace qtfront {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(EditText, EveryOneAndTwoByteStringRoundTrips) {
  for (int a = 0; a < 256; ++a) {
    const std::string one = Bytes({a});
    ASSERT_EQ(BytesFromEditText(EditTextFromBytes(one)), one) << a;
    for (int b = 0; b < 256; ++b) {
      const std::string two = Bytes({a, b});
      ASSERT_EQ(BytesFromEditText(EditTextFromBytes(two)), two) << a << ' ' << b;
    }
  }
}

TEST(EditText, ShowsCharactersAndEscapesTheRest) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"a\r\nb", u"a\nb"},
      {"a\rb\n", u"a\uF70Db\uF70A"},             // lone CR and LF stay apart from CR LF
      {Bytes({0x82, 0xA0}), u"\u3042"},          // あ
      {Bytes({0x5C, 0x7E}), u"\\~"},             // code page 932, not JIS X 0201
      {Bytes({0x81, 0x60}), u"\uFF5E"},          // the wave dash as Windows has it
      {Bytes({0xB1}), u"\uFF71"},                // half-width katakana
      {Bytes({0x80, 0xA0, 0xFD}), u"\uF780\uF7A0\uF7FD"},
      {Bytes({0x82, 0x41}), u"\uF782A"},         // lead byte with no pair: only the lead is escaped
      {Bytes({0x82}), u"\uF782"},                // lead byte at the end
      {Bytes({0x87, 0x90}), u"\uF787\uF790"},    // NEC row 13 duplicate of 0x81E0
      {Bytes({0xF0, 0x40}), u"\uE000"},          // user-defined area
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> starts;
    const QString text = EditTextFromBytes(c.bytes, &starts);
    EXPECT_EQ(text, QString::fromStdU16String(c.text)) << c.bytes;
    EXPECT_EQ(BytesFromEditText(text), c.bytes);
    ASSERT_EQ(starts.size(), static_cast<std::size_t>(text.size()) + 1);
    EXPECT_EQ(starts.back(), c.bytes.size());
  }
}

TEST(EditText, TypedTextBecomesCodePage932) {
  EXPECT_EQ(BytesFromEditText(u"日本\n"), Bytes({0x93, 0xFA, 0x96, 0x7B, '\r', '\n'}));
  EXPECT_EQ(BytesFromEditText(u"a\u2029b\u2028c"), "a\r\nb\r\nc");
  EXPECT_EQ(BytesFromEditText(u"\u00E9\U0001F600x"), "??x");  // no code page 932 form
}

TEST(ReadableText, ReplacesWhatIsNoCharacter) {
  EXPECT_EQ(ReadableText(Bytes({'a', '\r', '\n', 0x82, 0xA0, 0x80, '\r'})), QString::fromUtf8("a\nあ\uFFFD\r"));
}

TEST(Cp932FromUnicode, LineFeedsBecomeCrLfAndTheUnmappableQuestionMarks) {
  EXPECT_EQ(Cp932FromUnicode(u"a\nb\r\nあ\u00E9"), Bytes({'a', '\r', '\n', 'b', '\r', '\n', 0x82, 0xA0, '?'}));
  EXPECT_EQ(Cp932FromUnicode(u"\uF782"), "?");  // another program's private-use text is no escape
}

}  // namespace
}  // namespace qtfront
