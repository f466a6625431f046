// The byte mapping at the edge between the model's Shift-JIS and Qt's Unicode.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "platform/qt/Cp932.h"

namespace qtfront {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// glibc iconv's CP932, the reference of what is a character.
std::optional<std::u16string> Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  char out[16];
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  if (!ok) return std::nullopt;
  std::u16string units;
  for (char* p = out; p + 1 < outPtr; p += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
  }
  return units;
}

std::optional<std::u16string> CharacterOf(const std::string& bytes) { return Iconv("UTF-16LE", "CP932", bytes); }

std::string FormOf(char16_t c) {
  std::string le{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  char out[8];
  char* inPtr = le.data();
  std::size_t inLeft = 2;
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  return std::string(out, outPtr);
}

// Every pair whose first byte is a lead byte: a character of the code page is
// shown and read as itself, one unit for two bytes, and encodes to its form
// (the same bytes, or for a character with two forms the one iconv writes);
// anything else escapes the lead byte alone and goes on at the second byte.
TEST(EditText, EveryPairOfTheLeadRowsIsTheCharacterIconvReads) {
  int characters = 0, otherForm = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const std::string two = Bytes({lead, trail});
      std::vector<std::size_t> starts;
      const QString text = EditTextFromBytes(two, &starts);
      const std::optional<std::u16string> c = CharacterOf(two);
      if (c && c->size() == 1) {
        ++characters;
        ASSERT_EQ(text, QString::fromStdU16String(*c)) << lead << ' ' << trail;
        ASSERT_EQ(ReadableText(two), text) << lead << ' ' << trail;
        ASSERT_EQ(starts, (std::vector<std::size_t>{0, 2}));
        const std::string form = FormOf((*c)[0]);
        ASSERT_EQ(BytesFromEditText(text), form) << lead << ' ' << trail;
        otherForm += form != two;
      } else {
        ASSERT_FALSE(c) << lead << ' ' << trail << ": more than one unit";
        const std::string one = Bytes({trail});
        ASSERT_EQ(text, QChar(kByteEscapeBase + lead) + EditTextFromBytes(one)) << lead << ' ' << trail;
        ASSERT_EQ(ReadableText(two), QChar(0xFFFD) + ReadableText(one)) << lead << ' ' << trail;
        ASSERT_EQ(BytesFromEditText(text), two) << lead << ' ' << trail;
      }
    }
  }
  EXPECT_GT(characters, 7000);
  EXPECT_GT(otherForm, 300);  // the IBM extensions of rows ED, EE and the NEC row-13 duplicates
}

// Every byte alone: a character of the code page (ASCII included) is itself,
// anything else (a lead byte, 0x80, 0xA0, 0xFD-0xFF, NUL) an escape.
TEST(EditText, EverySingleByteIsTheCharacterIconvReads) {
  for (int b = 0; b < 256; ++b) {
    const std::string one = Bytes({b});
    const std::optional<std::u16string> c = b == 0 ? std::nullopt : CharacterOf(one);
    const bool character = c && c->size() == 1 && b != '\r' && b != '\n';
    const QString text = EditTextFromBytes(one);
    ASSERT_EQ(text, character ? QString::fromStdU16String(*c) : QString(QChar(kByteEscapeBase + b))) << b;
    if (character) {
      ASSERT_EQ(Cp932FromUnicode(text), one) << b;
    }
  }
}

// Strings of one and two bytes come back as they were, except a character
// with two forms (above).
TEST(EditText, EveryOneAndTwoByteStringRoundTrips) {
  for (int a = 0; a < 256; ++a) {
    const std::string one = Bytes({a});
    ASSERT_EQ(BytesFromEditText(EditTextFromBytes(one)), one) << a;
    for (int b = 0; b < 256; ++b) {
      const std::string two = Bytes({a, b});
      const QString text = EditTextFromBytes(two);
      const bool escape = text[0].unicode() >= kByteEscapeBase && text[0].unicode() <= kByteEscapeBase + 0xFF;
      if (text.size() == 1 && !escape) continue;
      ASSERT_EQ(BytesFromEditText(text), two) << a << ' ' << b;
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

TEST(EditText, ACharacterWithTwoFormsIsShownAndTakesTheFormIconvWrites) {
  const struct {
    std::string bytes;
    std::u16string text;
    std::string form;
  } cases[] = {
      {Bytes({0xED, 0xA4}), u"\u60D5", Bytes({0xFA, 0xC0})},  // 惕, NEC-selected IBM extension
      {Bytes({0xED, 0x40}), u"\u7E8A", Bytes({0xFA, 0x5C})},  // 纊, the first of them
      {Bytes({0xEE, 0xFC}), u"\uFF02", Bytes({0xFA, 0x57})},  // ＂, the last
      {Bytes({0x87, 0x90}), u"\u2252", Bytes({0x81, 0xE0})},  // ≒, NEC row 13
      {Bytes({0xFA, 0x4A}), u"\u2160", Bytes({0x87, 0x54})},  // Ⅰ, IBM extension of a row-13 character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditTextFromBytes(c.bytes), QString::fromStdU16String(c.text)) << c.bytes;
    EXPECT_EQ(ReadableText(c.bytes), QString::fromStdU16String(c.text)) << c.bytes;
    EXPECT_EQ(BytesFromEditText(c.text), c.form) << c.bytes;
    EXPECT_EQ(Cp932FromUnicode(c.text), c.form) << c.bytes;
  }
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
