// Mail headers: where the header ends, continuation lines, Content-Type
// parameters, encoded words.
#include <gtest/gtest.h>

#include "cli/encoded_words.h"
#include "cli/mail_header.h"

namespace kaimoji_cli {
namespace {

TEST(MailHeader, SplitTable) {
  const struct {
    std::string mail;
    std::size_t fields;
    std::string body;
  } cases[] = {
      {"Subject: x\r\nFrom: y\r\n\r\nname=1", 2, "name=1"},
      {"Subject: x\nDKIM-Signature: v=1; a=b;\n b=c\n\nname=1\n", 2, "name=1\n"},
      {"From someone Tue\nSubject: x\n\nbody", 1, "body"},
      {"name=1&b=2", 0, "name=1&b=2"},                 // no header at all
      {"Subject: x\r\nname=1", 1, "name=1"},           // header without its empty line
      {"Subject: never ends", 1, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    const MailParts parts = SplitMail(c.mail);
    EXPECT_EQ(parts.header.size(), c.fields) << c.mail;
    EXPECT_EQ(parts.body, c.body) << c.mail;
  }
}

// A header line's name ends at its colon and is no name when a byte before
// the colon is a space, a control, DEL or 8-bit, wherever it stands.
TEST(MailHeader, NameEndsAtTheColonWhereverItStands) {
  for (std::size_t colon = 0; colon < 40; ++colon) {
    const std::string line = std::string(colon, 'N') + ": v" + std::string(20, 'w');
    const std::string mail = line + "\n\nbody";
    const MailParts parts = SplitMail(mail);
    EXPECT_EQ(parts.header.size(), colon == 0 ? 0u : 1u) << colon;
    if (colon > 0) {
      EXPECT_EQ(parts.header[0].name, std::string(colon, 'N')) << colon;
    }
    for (std::size_t at = 0; at < colon; ++at) {
      for (const char bad : {' ', '\t', '\x7f', '\x80', '\xff'}) {
        std::string broken = line;
        broken[at] = bad;
        EXPECT_TRUE(SplitMail(broken + "\n\nbody").header.empty()) << colon << " " << at << " " << int(bad);
      }
    }
  }
}

TEST(MailHeader, ContinuationAndLookup) {
  const MailParts parts = SplitMail("DKIM-Signature: v=1;\r\n\tb=c\r\ncontent-type: Text/Plain\r\n\r\n");
  std::string storage;
  EXPECT_EQ(HeaderValue(parts.header, "dkim-signature", storage), "v=1;\tb=c");
  EXPECT_EQ(HeaderValue(parts.header, "Content-Type", storage), "Text/Plain");
  EXPECT_EQ(HeaderValue(parts.header, "Subject", storage), "");
}

TEST(MailHeader, ContentTypeTable) {
  const struct {
    const char* value;
    const char* type;
    const char* charset;
    const char* boundary;
  } cases[] = {
      {"", "text/plain", "", ""},
      {"text/plain; charset=\"Shift_JIS\"", "text/plain", "shift_jis", ""},
      {"Multipart/Mixed; boundary=\"a;b\\\"c\"; charset=utf-8", "multipart/mixed", "utf-8", "a;b\"c"},
      {"multipart/alternative;\tboundary=XYZ", "multipart/alternative", "", "XYZ"},
      {"application/x-www-form-urlencoded;charset=EUC-JP", "application/x-www-form-urlencoded", "euc-jp", ""},
  };
  for (const auto& c : cases) {
    const ContentType type = ParseContentType(c.value);
    EXPECT_EQ(type.type, c.type) << c.value;
    EXPECT_EQ(type.charset, c.charset) << c.value;
    EXPECT_EQ(type.boundary, c.boundary) << c.value;
  }
}

TEST(MailHeader, EncodedWordsTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"=?iso-2022-jp?b?GyRCOzNFREJATzobKEI=?= <taro@example.jp>", "山田太郎 <taro@example.jp>"},
      {"=?utf-8?b?5bGx?= =?utf-8?b?55Sw?=", "山田"},             // blanks between two words go
      {"=?UTF-8?Q?a_b=E5=B1=B1?=", "a b山"},
      {"=?shift_jis?b?jlKTYw==?= san", "山田 san"},
      {"=?euc-jp?q?=BB=B3?=", "山"},
      {"plain text", "plain text"},
      {"=?utf-8?x?broken", "=?utf-8?x?broken"},
      {"raw \xE5\xB1\xB1", "raw 山"},
      {"raw \x8E\x52", "raw 山"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodeHeaderText(in), out) << in;
}

}  // namespace
}  // namespace kaimoji_cli
