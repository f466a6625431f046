// The resource data as embedded: the help text keeps the shape the About box
// walks (Shift-JIS, CR LF lines, NUL padding), and the program strings reach the
// program as Shift-JIS bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

// The arrays are declared without a bound, so each needs its separate size; sizeof cannot be used
// on them here.
extern const unsigned char helptext_bytes[];
extern const std::size_t helptext_bytes_size;
extern const unsigned char string_57344_bytes[];
extern const std::size_t string_57344_bytes_size;
extern const unsigned char string_57345_bytes[];
extern const std::size_t string_57345_bytes_size;

namespace {

constexpr std::size_t kTextLength = 1997;

// The explicit length keeps NUL bytes, which the padding check depends on.
std::string Bytes(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::string ToHex(const std::string& bytes) {
  std::string hex;
  // Two digits, a space and the final NUL fill the four bytes.
  char pair[4];
  for (unsigned char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02X ", c);
    hex += pair;
  }
  return hex;
}

// The gap from A0 to DF holds the single-byte half-width katakana, so those bytes must not be
// taken as the start of a pair.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Where the About box stops: the first NUL or Ctrl-Z at the start of a character.
std::size_t TextEnd(const std::string& resource) {
  // Moves by whole characters, so a second byte is never tested as a terminator. If the last byte
  // is a lead byte, the result is one more than the size.
  std::size_t i = 0;
  while (i < resource.size() && resource[i] != '\0' && resource[i] != '\x1A')
    i += IsLeadByte(static_cast<unsigned char>(resource[i])) ? 2 : 1;
  return i;
}

// Takes a copy because iconv wants a non-const input pointer.
bool IsCp932(std::string text) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // One CP932 byte gives at most three UTF-8 bytes, as a half-width katakana does.
  std::string out(text.size() * 3, '\0');
  char* inPtr = text.data();
  char* outPtr = out.data();
  size_t inLeft = text.size(), outLeft = out.size();
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // An invalid or cut-off character makes iconv return -1.
  return done != static_cast<size_t>(-1) && inLeft == 0;
}

std::string HelpText() { return Bytes(helptext_bytes, helptext_bytes_size); }

TEST(HelpText, EndsAfter1997BytesAndIsNulPaddedTo2000) {
  const std::string resource = HelpText();
  ASSERT_EQ(resource.size(), 2000u);
  EXPECT_EQ(TextEnd(resource), kTextLength);
  EXPECT_EQ(resource.substr(kTextLength), std::string(3, '\0'));
}

TEST(HelpText, Has51LinesEachEndedByCrLf) {
  const std::string text = HelpText().substr(0, kTextLength);
  int lines = 0;
  std::size_t start = 0;
  // After each round start lies just past a CR LF, so when the search fails it equals the text's
  // size only if nothing follows the last line end.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    ++lines;
    EXPECT_EQ(text.substr(start, end - start).find_first_of("\r\n"), std::string::npos)
        << "a lone CR or LF in line " << lines;
  }
  EXPECT_EQ(lines, 51);
  EXPECT_EQ(start, text.size()) << "the last line is not ended by CR LF";
}

TEST(HelpText, IsShiftJisOpeningWithABlankLineAndTheBanner) {
  const std::string text = HelpText().substr(0, kTextLength);
  EXPECT_TRUE(IsCp932(text));
  // The 47 bytes are 2 for the blank line, 41 for the banner and 4 for the two line ends after it.
  EXPECT_EQ(text.substr(0, 47), "\r\n        _/_/_/ Kaimoji for Windows _/_/_/\r\n\r\n");
}

TEST(ProgramStrings, ReachTheProgramAsShiftJis) {
  struct Case {
    int id;
    std::string embedded;
    std::string expected;
  };
  const Case cases[] = {
      {57344, Bytes(string_57344_bytes, string_57344_bytes_size), "KAIMOJI"},
      // The out-of-memory message: two lines joined by one LF, no CR, no final newline.
      {57345, Bytes(string_57345_bytes, string_57345_bytes_size),
       "\x83\x81\x83\x82\x83\x8A\x81\x5B\x83\x47\x83\x89\x81\x5B\x82\xC5\x82\xB7\x81\x42"
       "\n"
       "\x83\x66\x81\x5B\x83\x5E\x82\xF0\x95\xAA\x8A\x84\x82\xB5\x82\xC4\x8D\xC4\x93\x78"
       "\x92\xA7\x90\xED\x82\xB5\x82\xC4\x82\xDD\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2"
       "\x81\x42"},
  };
  // Compared in hex so that a failure prints readable bytes instead of raw Shift-JIS.
  for (const Case& c : cases) EXPECT_EQ(ToHex(c.embedded), ToHex(c.expected)) << "string " << c.id;
}

}  // namespace
