// The ASCII helpers of the mail reader: the case-insensitive comparison, the
// comparison and the copy of short texts and the line split, which take
// many bytes at once, held to taking them byte by byte or to a search.
#include <gtest/gtest.h>

#include <string>

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

TEST(AsciiText, EqualsIgnoringCaseTable) {
  const struct {
    std::string_view a, b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"From", "from", true},
      {"Content-Transfer-Encoding", "content-transfer-encoding", true},
      {"Content-Transfer-Encoding", "CONTENT-TRANSFER-ENCODINg", true},
      {"quoted-printable", "quoted-printablE", true},   // the last byte of a whole word
      {"quoted-printable", "quoted-printabl", false},   // one byte short
      {"Content-Type", "Content-Typf", false},          // in the overlapping tail
      {"Content-Type", "MIME-Version", false},          // the same length
      {"[", "{", false},                                // 0x20 apart, no letters
      {"@bit", "`bit", false},
      {"\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8", "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8", false},  // 8-bit bytes never fold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

// Every pair of bytes at the first, a middle and the last place of texts of
// 1 to 17 bytes, the rest of them the same letters in either case: the word
// steps, the byte tail and the byte walk of a word that differs all agree
// with folding byte by byte.
TEST(AsciiText, EqualsIgnoringCaseAsFoldingByteByByte) {
  for (std::size_t length = 1; length <= 17; ++length) {
    for (const std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      std::string a(length, 'k'), b(length, 'K');
      for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
          a[at] = static_cast<char>(x);
          b[at] = static_cast<char>(y);
          ASSERT_EQ(EqualsIgnoringCase(a, b), FoldedEqual(a, b)) << length << " " << at << " " << x << " " << y;
        }
      }
    }
  }
}

// Texts of 0 to 20 bytes that differ in one byte, or in their length,
// compared by SameBytes's words and by the bytes alike.
TEST(AsciiText, SameBytesAsComparingBytes) {
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string a(length, 'n');
    EXPECT_TRUE(SameBytes(a, a)) << length;
    EXPECT_FALSE(SameBytes(a, a + "n")) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string b = a;
      b[at] = 'm';
      EXPECT_FALSE(SameBytes(a, b)) << length << " " << at;
      EXPECT_FALSE(SameBytes(b, a)) << length << " " << at;
      // The same bytes at other places in memory.
      const std::string c = "__" + b;
      EXPECT_TRUE(SameBytes(b, std::string_view(c).substr(2))) << length << " " << at;
    }
  }
}

// Every length up to past the word copies: the bytes copied are the text's,
// and nothing after them is touched.
TEST(AsciiText, CopyBytesCopiesTheTextAlone) {
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    std::string room(length + 8, '#');
    char* const end = CopyBytes(text, room.data());
    EXPECT_EQ(end, room.data() + length) << length;
    EXPECT_EQ(room, text + std::string(8, '#')) << length;
  }
}

// Every byte at the first, a middle and the last place of texts of 0 to 20
// bytes, the rest letters of both cases and bytes just outside "A" to "Z":
// the word steps, their overlapping last step and the byte tail lower
// exactly what LowerAscii lowers, byte by byte.
TEST(AsciiText, LowerInPlaceAsLoweringByteByByte) {
  const std::string fill = "AZaz@[`{\x80\xC1\xDA\xFFMm";
  for (std::size_t length = 0; length <= 20; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += fill[i % fill.size()];
    for (const std::size_t at : {std::size_t{0}, length / 2, length == 0 ? 0 : length - 1}) {
      for (int x = 0; x < 256; ++x) {
        if (length > 0) text[at] = static_cast<char>(x);
        std::string expected = text;
        for (char& c : expected) c = LowerAscii(c);
        std::string lowered = text;
        LowerInPlace(lowered);
        ASSERT_EQ(lowered, expected) << length << " " << at << " " << x;
        EXPECT_EQ(LowerCopy(text), expected) << length << " " << at << " " << x;
      }
    }
  }
}

// Texts of every length up to past the word copies assigned over strings
// of every such length: the string holds the text alone.
TEST(AsciiText, AssignBytesOverAnyString) {
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    for (std::size_t before = 0; before <= 40; before += 3) {
      std::string out(before, '#');
      AssignBytes(out, text);
      EXPECT_EQ(out, text) << length << " " << before;
    }
  }
}

// Every byte at both ends, once and twice: only blanks, tabs, CRs and LFs
// are trimmed, those in the middle kept; a text of them alone becomes empty.
TEST(AsciiText, TrimBlanksTakesOnlyBlanksAndBreaksOffTheEnds) {
  for (int x = 0; x < 256; ++x) {
    const char c = static_cast<char>(x);
    const bool trimmed = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
      const std::string ends(count, c);
      const std::string text = ends + "a \tb" + ends;
      EXPECT_EQ(TrimBlanks(text), trimmed ? "a \tb" : text) << x << " " << count;
      EXPECT_EQ(TrimBlanks(ends), trimmed ? "" : ends) << x << " " << count;
    }
  }
  EXPECT_EQ(TrimBlanks(" \r\n\t x\t\n\r "), "x");
  EXPECT_EQ(TrimBlanks(""), "");
}

// A blank or a tab at each place of texts of 0 to 20 bytes, or none: found
// as a byte-by-byte walk finds it.
TEST(AsciiText, HasBlankAsWalkingBytes) {
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string plain(length, 'x');
    EXPECT_FALSE(HasBlank(plain)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      for (const char c : {' ', '\t', '\n', '\xA0'}) {
        std::string text = plain;
        text[at] = c;
        EXPECT_EQ(HasBlank(text), IsBlank(c)) << length << " " << at << " " << int(c);
      }
    }
  }
}

// Lines of every length up to past the 64 bytes tested inline, from each
// start, ended by LF, CR LF or the text's end: the same line and next start
// as a search for the LF gives.
TEST(AsciiText, LineAtAsSearchingForTheLineFeed) {
  for (std::size_t length = 0; length <= 100; ++length) {
    for (const std::string_view end : {"\n", "\r\n", ""}) {
      const std::string text = "ab\n" + std::string(length, 'x') + std::string(end) + "rest\n";
      for (std::size_t start = 0; start <= 3; ++start) {
        const std::size_t lf = text.find('\n', start);
        std::string_view line = std::string_view(text).substr(start, lf - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const Line got = LineAt(text, start);
        EXPECT_EQ(got.text, line) << length << " " << start;
        EXPECT_EQ(got.next, lf + 1) << length << " " << start;
      }
      const std::string last = std::string(length, 'x');
      EXPECT_EQ(LineAt(last, 0).text, last) << length;
      EXPECT_EQ(LineAt(last, 0).next, length) << length;
    }
  }
}

// A byte at each place of texts of 0 to 100 bytes, from each start, past
// the 64 bytes tested inline too: found where find finds it.
TEST(AsciiText, FindByteAsFind) {
  for (std::size_t length = 0; length <= 100; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text(length, 'x');
      if (at < length) text[at] = '=';
      if (at + 1 < length) text[at + 1] = '?';
      for (const std::size_t start : {std::size_t{0}, std::size_t{1}, at, at + 1, length, length + 1}) {
        EXPECT_EQ(FindByte(text, '=', start), text.find('=', start)) << length << " " << at << " " << start;
        EXPECT_EQ(FindByte(text, '?', start), text.find('?', start)) << length << " " << at << " " << start;
      }
    }
  }
}

// A byte at each place of texts of 0 to 40 bytes (the steps of 16 and the
// bytes after them), searched from every start: found where find finds it,
// never before the start.
TEST(AsciiText, FindByteFromEveryStart) {
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text(length, 'x');
      if (at < length) text[at] = '=';
      for (std::size_t start = 0; start <= length + 1; ++start) {
        EXPECT_EQ(FindByte(text, '=', start), text.find('=', start)) << length << " " << at << " " << start;
      }
    }
  }
}

}  // namespace
}  // namespace kaimoji_cli
