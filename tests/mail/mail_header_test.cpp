// Mail headers: where the header ends, continuation lines, Content-Type
// parameters, encoded words.
#include <gtest/gtest.h>

#include "cli/ascii_text.h"
#include "cli/encoded_words.h"
#include "cli/mail_header.h"

namespace kaimoji_cli {
namespace {

// A continuation line belongs to the field before it, so the DKIM mail has 2 fields, not 3, and a
// leading "From " line counts as none. Where the empty line is missing, the header ends at the
// first line that is no header field, and that line already belongs to the body.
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
  for (std::size_t colon = 0; colon < 70; ++colon) {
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

// The header split line by line: each line's name up to its colon tested
// byte by byte, a line that starts with a blank continuing the field before.
MailParts SplitLineByLine(std::string_view mail) {
  const auto colon_of = [](std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] > ' ' && line[at] <= '~' && line[at] != ':') ++at;
    return at > 0 && at < line.size() && line[at] == ':' ? at : std::string_view::npos;
  };
  MailParts parts;
  std::size_t at = mail.starts_with("From ") ? LineAt(mail, 0).next : 0;
  parts.body = mail.substr(at);
  if (colon_of(LineAt(mail, at).text) == std::string_view::npos) return parts;
  for (; at < mail.size(); at = LineAt(mail, at).next) {
    const Line line = LineAt(mail, at);
    const std::size_t colon = colon_of(line.text);
    if (line.text.empty()) {
      parts.body = mail.substr(line.next);
      return parts;
    }
    if ((line.text[0] == ' ' || line.text[0] == '\t') && !parts.header.empty()) {
      HeaderField& field = parts.header.back();
      field.value = std::string_view(field.value.data(), line.text.data() + line.text.size() - field.value.data());
      field.folded = true;
    } else if (colon != std::string_view::npos) {
      parts.header.push_back({line.text.substr(0, colon), line.text.substr(colon + 1), false});
    } else {
      parts.body = mail.substr(at);
      return parts;
    }
  }
  parts.body = mail.substr(mail.size());
  return parts;
}

// Names and lines of every length around the 16 bytes the split takes a
// step, ended by LF, CR LF or the mail's end, with a bad byte before the
// colon or none: the same fields and body as line by line.
TEST(MailHeader, SplitAsLineByLine) {
  for (std::size_t name = 0; name <= 66; ++name) {
    for (std::size_t value = 0; value <= 34; ++value) {
      for (const std::string_view end : {"\n", "\r\n", ""}) {
        for (const char bad : {'\0', ' ', '\x80', '\r', '\x7f', ':', '\n'}) {
          std::string line = std::string(name, 'N') + ":" + std::string(value, 'v');
          if (bad != '\0' && name > 0) line[name / 2] = bad;
          for (const std::string& mail : {line + std::string(end) + "Next: x\n\nbody",
                                          "Subject: s" + std::string(end) + line + std::string(end) + " more\n\nb",
                                          line + std::string(end)}) {
            const MailParts parts = SplitMail(mail);
            const MailParts expected = SplitLineByLine(mail);
            ASSERT_EQ(parts.header.size(), expected.header.size()) << mail;
            for (std::size_t i = 0; i < parts.header.size(); ++i) {
              EXPECT_EQ(parts.header[i].name, expected.header[i].name) << mail;
              EXPECT_EQ(parts.header[i].value, expected.header[i].value) << mail;
              EXPECT_EQ(parts.header[i].folded, expected.header[i].folded) << mail;
            }
            EXPECT_EQ(parts.body.data(), expected.body.data()) << mail;
            EXPECT_EQ(parts.body.size(), expected.body.size()) << mail;
          }
        }
      }
    }
  }
}

// Unfolding drops the line break but keeps the tab that follows it, giving "v=1;", a tab and
// "b=c". Names match in any case, and a field that is not there reads as empty.
TEST(MailHeader, ContinuationAndLookup) {
  const MailParts parts = SplitMail("DKIM-Signature: v=1;\r\n\tb=c\r\ncontent-type: Text/Plain\r\n\r\n");
  std::string storage;
  EXPECT_EQ(HeaderValue(parts.header, "dkim-signature", storage), "v=1;\tb=c");
  EXPECT_EQ(HeaderValue(parts.header, "Content-Type", storage), "Text/Plain");
  EXPECT_EQ(HeaderValue(parts.header, "Subject", storage), "");
}

// What the split notes of the known names is what a lookup by name finds:
// the first field of the name in any case, folded or not, or none.
TEST(MailHeader, KnownValuesAsLookedUpByName) {
  const std::string mails[] = {
      "Subject: one\r\nSUBJECT: two\r\nfrom: f\r\n\r\nbody",
      "Content-Type: text/plain;\r\n charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n",
      "X-Date: no\nDate:  Tue, 23 Dec 2025 \nDate: later\nContent-Typo: no\nFrom\t: no\n\n",
      "Subject: s\ncontent-transfer-encoding: Quoted-Printable\nCONTENT-TYPE: Text/Plain\n\n",
      "From someone\nFrom: a\n\tb\nDate: d\n\nbody",
      "no header at all",
      "",
  };
  for (const std::string& mail : mails) {
    const MailParts parts = SplitMail(mail);
    for (std::size_t k = 0; k < kKnownNames.size(); ++k) {
      std::string by_name_room, known_room;
      const std::string by_name(HeaderValue(parts.header, kKnownNames[k], by_name_room));
      EXPECT_EQ(KnownValue(parts, static_cast<Known>(k), known_room), by_name) << mail << " " << kKnownNames[k];
    }
  }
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
      // A quote left open runs to the end, ";" and all; a backslash escapes
      // only inside quotes, also the quote that would close them.
      {"text/plain; charset=\"utf-8", "text/plain", "utf-8", ""},
      {"text/plain; boundary=\"a\\\"; charset=euc-jp", "text/plain", "", "a\"; charset=euc-jp"},
      {"text/plain; charset=a\\;b", "text/plain", "a", ""},
      {"text/plain; charset=\"x\\", "text/plain", "x", ""},
  };
  // Read into a type that holds another mail's, as the reader does from
  // mail to mail: the case before's and one with everything set.
  ContentType before;
  for (const auto& c : cases) {
    const ContentType type = ParseContentType(c.value);
    EXPECT_EQ(type.type, c.type) << c.value;
    EXPECT_EQ(type.charset, c.charset) << c.value;
    EXPECT_EQ(type.boundary, c.boundary) << c.value;
    ContentType full{"multipart/related", "iso-2022-jp", "----=_Part_0123456789_long_boundary"};
    for (ContentType* reused : {&before, &full}) {
      ParseContentTypeInto(c.value, *reused);
      EXPECT_EQ(reused->type, c.type) << c.value;
      EXPECT_EQ(reused->charset, c.charset) << c.value;
      EXPECT_EQ(reused->boundary, c.boundary) << c.value;
    }
    // The same after a parameter of every length before them, so that each
    // quote, backslash and ";" stands at each place of a 16-byte step.
    const std::string_view value = c.value;
    const std::size_t semi = value.find(';');
    if (semi == std::string_view::npos) continue;
    for (std::size_t pad = 0; pad <= 40; ++pad) {
      const std::string padded = std::string(value.substr(0, semi + 1)) + " x-pad=" + std::string(pad, 'z') + ";" +
                                 std::string(value.substr(semi + 1));
      const ContentType shifted = ParseContentType(padded);
      EXPECT_EQ(shifted.type, c.type) << padded;
      EXPECT_EQ(shifted.charset, c.charset) << padded;
      EXPECT_EQ(shifted.boundary, c.boundary) << padded;
    }
  }
}

// A quote or a backslash at each place of a parameter's value of 1 to 20
// bytes (tested eight bytes a step, four and four when short), or none:
// the value as it is without one, and without that byte with one (a lone
// quote opens a quoted string to the end, a backslash takes the byte after
// it, or nothing at the end).
TEST(MailHeader, ContentTypeValueWithAQuoteOrABackslashAtEachPlace) {
  for (std::size_t length = 1; length <= 20; ++length) {
    const std::string plain(length, 'b');
    EXPECT_EQ(ParseContentType("multipart/mixed; boundary=" + plain).boundary, plain) << length;
    for (std::size_t at = 0; at < length; ++at) {
      for (const char c : {'"', '\\'}) {
        std::string value = plain;
        value[at] = c;
        EXPECT_EQ(ParseContentType("multipart/mixed; boundary=" + value).boundary, std::string(length - 1, 'b'))
            << length << " " << at << " " << c;
      }
    }
  }
}

// An encoded word, raw UTF-8, a lone "=" or "=?" at each place of plain
// text of every length around the eight bytes a plain value is tested a
// step: decoded wherever it stands, the rest as it is.
TEST(MailHeader, HeaderTextWithSomethingInEachPlace) {
  const std::pair<std::string, std::string> marks[] = {
      {"=?utf-8?b?5bGx?=", "\xE5\xB1\xB1"}, {"\xE5\xB1\xB1", "\xE5\xB1\xB1"}, {"=", "="}, {"=?", "=?"}, {"", ""}};
  for (const auto& [mark, decoded] : marks) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (const std::size_t after : {0u, 1u, 7u, 8u, 9u}) {
        const std::string a(before, 'a'), b(after, 'b');
        EXPECT_EQ(DecodeHeaderText(a + mark + b), a + decoded + b) << a + mark + b;
      }
    }
  }
}

// Plain text after an encoded word, 7-bit or with an 8-bit character
// (UTF-8, Shift-JIS, a stray byte) at every place of texts of 1 to 20
// bytes: as the text's charset-less conversion reads it.
TEST(MailHeader, PlainTextAfterAWordOfEachLength) {
  for (const std::string mark : {"", "\xE5\xB1\xB1", "\x8E\x52", "\x80"}) {
    for (std::size_t length = 1; length <= 20; ++length) {
      for (std::size_t at = 0; at + mark.size() <= length; ++at) {
        const std::string plain = std::string(at, '#') + mark + std::string(length - at - mark.size(), '7');
        const std::string in = "=?utf-8?b?5bGx?= " + plain;
        EXPECT_EQ(DecodeHeaderText(in), "\xE5\xB1\xB1 " + Utf8FromCharset(plain, "")) << in;
      }
    }
  }
  EXPECT_EQ(DecodeHeaderText("=?utf-8?b?5bGx?= \x8E\x52"), "\xE5\xB1\xB1 \xE5\xB1\xB1");
}

// In the Q encoding an underscore is a space. Text that is no complete encoded word stays as it
// is, but raw 8-bit bytes are still converted: E5 B1 B1 is read as UTF-8 and 8E 52 as Shift-JIS,
// both giving the same kanji.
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
