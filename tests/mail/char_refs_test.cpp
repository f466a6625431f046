// --ncr: references to characters, and what stays.
#include <gtest/gtest.h>
#include <iconv.h>

#include "cli/char_refs.h"
#include "cli/cp932_encoder.h"
#include "cli/utf8_text.h"
#include "cli/value_text.h"

namespace kaimoji_cli {
namespace {

TEST(CharRefs, Utf8Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"&#128512;", "\xF0\x9F\x98\x80"},
      {"a&#x1F600;b&#X41;", "a\xF0\x9F\x98\x80" "bA"},
      {"&#39641;&#27211;", "髙橋"},
      {"&amp; &#; &#x; &#12 &#abc;", "&amp; &#; &#x; &#12 &#abc;"},
      {"&#0; &#55296; &#1114112; &#999999999999;", "&#0; &#55296; &#1114112; &#999999999999;"},
      {"&&#65;", "&A"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ResolveCharRefs(in, AppendUtf8), out) << in;
}

// Resolved over the text itself, as appended to a string: the character's
// UTF-8 as long as its shortest reference ("&#x10000;", "&#65;" in one byte
// of five), references side by side, cut off, broken before a whole one,
// and text moved down by several references before it.
TEST(CharRefs, Utf8InPlaceAsAppended) {
  const std::string cases[] = {
      "", "&", "&#", "&#65", "&#65;", "&#x10000;", "&#65536;", "&#x7FF;&#x800;&#xFFFF;", "a&#x1F600;b&#X41;",
      "&#65;&#66;&#67;tail", "&#&#65;", "&&#65;&#", "&#0;&#65;", "&#x;&#1114111;&#1114112;", "&#12 &#39641;;",
      "\xE5\xB1\xB1&#128512;\xE7\x94\xB0", "&#9;&#10;&#13;&#127;&#128;&#2047;&#2048;", "x&#999999999;&#99999999;y",
  };
  for (const std::string& text : cases) {
    std::string in_place = text;
    in_place.resize(ResolveUtf8CharRefsInPlace(in_place.data(), in_place.size()));
    EXPECT_EQ(in_place, ResolveCharRefs(text, AppendUtf8)) << text;
  }
}

// A reference, a lone "&" and a broken one at every place of texts longer
// than the search's steps, with another reference after them.
TEST(CharRefs, Utf8InPlaceAtEveryPlace) {
  for (const std::string mark : {"&#65;", "&", "&#", "&#x41", "&#128512;"}) {
    for (std::size_t at = 0; at <= 40; ++at) {
      for (const std::size_t after : {0u, 1u, 17u}) {
        const std::string text = std::string(at, 'a') + mark + std::string(after, 'b') + "&#66;c";
        std::string in_place = text;
        in_place.resize(ResolveUtf8CharRefsInPlace(in_place.data(), in_place.size()));
        EXPECT_EQ(in_place, ResolveCharRefs(text, AppendUtf8)) << text;
      }
    }
  }
}

TEST(CharRefs, ShiftJisKeepsWhatItLacks) {
  Cp932Encoder encoder;
  EXPECT_EQ(ShiftJisValue("&#23665;&#128512;", ValueCode::ShiftJis, true, encoder), "\x8E\x52&#128512;");
  EXPECT_EQ(ShiftJisValue("a&#128512;b&#23665;c", ValueCode::ShiftJis, true, encoder), "a&#128512;b\x8E\x52" "c");
  EXPECT_EQ(ShiftJisValue("\xE5\xB1\xB1\xF0\x9F\x98\x80", ValueCode::Utf8, false, encoder), "\x8E\x52&#128512;");
  EXPECT_EQ(encoder.lacking(), 1u);
}

TEST(CharRefs, ShiftJisAcrossManyPiecesOfInput) {
  // The encoder takes long values in pieces; no character may be cut or lost between them.
  Cp932Encoder encoder;
  std::string utf8, expected;
  for (int i = 0; i < 1000; ++i) {
    utf8 += i % 3 ? "\xE3\x81\x82" : "a\xF0\x9F\x98\x80";
    expected += i % 3 ? "\x82\xA0" : "a&#128512;";
  }
  EXPECT_EQ(encoder.FromUtf8(utf8), expected);
  EXPECT_EQ(encoder.lacking(), 334u);
  EXPECT_EQ(encoder.FromUtf8("\xE3\x81"), "??");  // a cut-off character: each byte said
}

// glibc's CP932 also writes a few characters it does not hold as others
// that look alike (U+00A2 as U+FFE0, ...); the encoder writes those as
// references instead, so only what glibc converts both ways is compared.
std::string Through(iconv_t cd, const std::string& text) {
  char bytes[8];
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* put = bytes;
  std::size_t out_left = sizeof bytes;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in, &in_left, &put, &out_left) == static_cast<std::size_t>(-1)) return {};
  return std::string(bytes, put);
}

TEST(CharRefs, TheEncoderIsGlibcIconvOnEveryCharacterOfThePlaneItHolds) {
  iconv_t to_cp932 = iconv_open("CP932", "UTF-8");
  iconv_t from_cp932 = iconv_open("UTF-8", "CP932");
  ASSERT_NE(to_cp932, reinterpret_cast<iconv_t>(-1));
  ASSERT_NE(from_cp932, reinterpret_cast<iconv_t>(-1));
  Cp932Encoder encoder;
  std::size_t held = 0;
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8;
    AppendUtf8(c, utf8);
    const std::string bytes = Through(to_cp932, utf8);
    const bool holds = !bytes.empty() && Through(from_cp932, bytes) == utf8;
    std::string ours;
    ASSERT_EQ(encoder.Append(c, ours), holds) << std::hex << static_cast<unsigned>(c);
    if (holds) {
      EXPECT_EQ(ours, bytes) << std::hex << static_cast<unsigned>(c);
    }
    held += holds;
  }
  iconv_close(to_cp932);
  iconv_close(from_cp932);
  EXPECT_GT(held, 9000u);
}

TEST(ValueText, EveryCodeToUtf8) {
  const struct {
    const char* value;
    ValueCode code;
    const char* utf8;
  } cases[] = {
      {"\xE9\xAB\x99\xF0\x9F\x98\x80", ValueCode::Utf8, "髙😀"},
      {"\xFB\xFC\x8B\xB4", ValueCode::ShiftJis, "髙橋"},
      {"\xFC\xE2\xB6\xB6\x8E\xCA", ValueCode::Euc, "髙橋ﾊ"},
      {"\x1b$B|b66\x1b(B", ValueCode::Jis, "髙橋"},
      {"\x82", ValueCode::ShiftJis, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Value(c.value, c.code, false), c.utf8) << c.value;
}

// Written in place, each kind of value comes out as appended to a string:
// the ones that go there straight (ASCII, Shift-JIS, EUC-JP of one walk)
// and the ones that take a string between (UTF-8 to repair, JIS, EUC-JP of
// two walks, references), in the room of its worst case, three bytes a
// byte (half-width katakana, and a byte that starts no character).
std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(ValueText, WrittenInPlaceAsAppended) {
  const struct {
    std::string value;
    ValueCode code;
    bool references;
  } cases[] = {
      {"", ValueCode::Ascii, false},
      {"plain text longer than sixteen bytes", ValueCode::Ascii, false},
      {"a&#20154;b", ValueCode::Ascii, true},
      {"\xE9\xAB\x99\xFF", ValueCode::Utf8, false},
      {"\xB1\xB2\xB3\xB4\xB5", ValueCode::ShiftJis, false},
      {"\x8E\xB1\x8E\xB2", ValueCode::Euc, false},
      {"\xFC\xE2\x8F\xB0\xA1", ValueCode::Euc, false},
      {"\x1b$B|b66\x1b(B&#128512;", ValueCode::Jis, true},
      {"\x82\x82\x82", ValueCode::ShiftJis, false},
      // Shift-JIS on each side of the length the table walk takes alone.
      {std::string(47, '\xB1'), ValueCode::ShiftJis, false},
      {std::string(48, '\xB1'), ValueCode::ShiftJis, false},
      {"a" + std::string(46, '\xB1') + "\x82", ValueCode::ShiftJis, false},
      {Repeated("\x82\xA0", 24) + "\x82", ValueCode::ShiftJis, false},
      {Repeated("\x82\xA0", 23) + "z", ValueCode::ShiftJis, false},
      {Repeated("\xA4\xA2", 24) + "\xA4", ValueCode::Euc, false},
      {"\x82\xA0&#20154;\x82\xA2", ValueCode::ShiftJis, true},
      {"\xA4\xA2&#x4EBA;\xA4\xA4", ValueCode::Euc, true},
      {"\xFC\xE2\x8F\xB0\xA1&#20154;", ValueCode::Euc, true},
  };
  ValueRoom room;
  for (const auto& c : cases) {
    std::string appended;
    AppendUtf8Value(appended, c.value, c.code, c.references, room);
    std::string in_place(Utf8Room(c.value.size()), '\0');
    in_place.resize(Utf8ValueInto(c.value, c.code, c.references, room, in_place.data()));
    EXPECT_EQ(in_place, appended) << c.value;
    EXPECT_LE(appended.size(), Utf8Room(c.value.size())) << c.value;
    // Utf8OtherValueInto, where the inline entry sends the rest, gives the
    // same for every kind too.
    std::string other(Utf8Room(c.value.size()), '\0');
    other.resize(Utf8OtherValueInto(c.value, c.code, c.references, room, other.data()));
    EXPECT_EQ(other, appended) << c.value;
  }
}

}  // namespace
}  // namespace kaimoji_cli
