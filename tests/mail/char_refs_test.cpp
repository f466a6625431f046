// --ncr: references to characters, and what stays.
#include <gtest/gtest.h>

#include "char_refs.h"
#include "cp932_encoder.h"
#include "value_text.h"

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

TEST(CharRefs, ShiftJisKeepsWhatItLacks) {
  Cp932Encoder encoder;
  EXPECT_EQ(ShiftJisValue("&#23665;&#128512;", ValueCode::ShiftJis, true, encoder), "\x8E\x52&#128512;");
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

}  // namespace
}  // namespace kaimoji_cli
