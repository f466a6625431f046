// Transfer encodings: what each gives, and what is malformed.
#include <gtest/gtest.h>

#include "cli/transfer_decoding.h"

namespace kaimoji_cli {
namespace {

// A malformed input still has an expected output: what could be decoded is kept, not thrown away.
struct Case {
  const char* encoding;
  std::string in, out;
  bool malformed;
};

// A broken quoted-printable escape stays as written, while base64 skips a foreign character and
// goes on: YT0x!JmI9 gives a=1&b= and is marked malformed. Missing padding is accepted, but a
// single left-over character is malformed, as its 6 bits make no byte. An unknown encoding passes
// its bytes through and is marked too.
TEST(TransferDecoding, Table) {
  const Case cases[] = {
      {"quoted-printable", "a=3Db", "a=b", false},
      {"quoted-printable", "a=3db=E5=b1", "a=b\xE5\xB1", false},
      {"Quoted-Printable", "soft=\r\nbreak", "softbreak", false},
      {"quoted-printable", "soft=  \nbreak", "softbreak", false},
      {"quoted-printable", "ends with =", "ends with ", false},
      {"quoted-printable", "cut =4", "cut =4", true},
      {"quoted-printable", "bad =G1", "bad =G1", true},
      {"base64", "YT0xJmI9Mg==", "a=1&b=2", false},
      {"base64", "YT0x\r\nJmI9\r\nMg==", "a=1&b=2", false},
      {"base64", "YT0xJmI9Mg", "a=1&b=2", false},
      {"base64", "YT0x!JmI9", "a=1&b=", true},
      {"base64", "YT0xJ", "a=1", true},
      {"7bit", "a=1\r\n", "a=1\r\n", false},
      {"8bit", "a=\xE5", "a=\xE5", false},
      {"", "x", "x", false},
      {"x-uuencode", "x", "x", true},
  };
  for (const Case& c : cases) {
    const Decoded decoded = DecodeTransfer(c.encoding, c.in);
    EXPECT_EQ(decoded.bytes, c.out) << c.encoding << " " << c.in;
    EXPECT_EQ(decoded.malformed, c.malformed) << c.encoding << " " << c.in;
  }
}

// Base64 is taken four letters a step until a group holds something else:
// a line break, a blank or a stray byte anywhere changes nothing of the
// bytes (a stray byte is malformed).
TEST(TransferDecoding, Base64WithSomethingElseInEachPlace) {
  const std::string base64 = "YT0xJmI9MiZjPTMmZD00JmU9NQ==";
  for (std::size_t at = 0; at <= base64.size(); ++at) {
    for (const std::string other : {"\r\n", " ", "\t", "!"}) {
      const std::string in = base64.substr(0, at) + other + base64.substr(at);
      const Decoded decoded = DecodeTransfer("base64", in);
      EXPECT_EQ(decoded.bytes, "a=1&b=2&c=3&d=4&e=5") << in;
      EXPECT_EQ(decoded.malformed, other == "!" && at <= base64.find('=')) << in;
    }
  }
}

// Every "=" of a window taken in turn: runs of escapes and soft breaks of
// every length, placed so that each ends a window, the text, or neither.
TEST(TransferDecoding, QuotedPrintableMarksSideBySide) {
  for (std::size_t before = 0; before <= 20; ++before) {
    for (std::size_t count = 1; count <= 12; ++count) {
      for (const std::size_t after : {0u, 1u, 2u, 7u, 16u}) {
        std::string in(before, 'a'), out(before, 'a');
        for (std::size_t k = 0; k < count; ++k) {
          in += k % 3 == 2 ? "=\n" : (k % 3 == 1 ? "=3d" : "=41");
          out += k % 3 == 2 ? "" : (k % 3 == 1 ? "=" : "A");
        }
        in += std::string(after, 'b');
        out += std::string(after, 'b');
        const Decoded decoded = DecodeTransfer("quoted-printable", in);
        EXPECT_EQ(decoded.bytes, out) << in;
        EXPECT_FALSE(decoded.malformed) << in;
      }
    }
  }
}

// Runs are copied 16 bytes a step: an escape, a soft break and a bad "="
// at each place of a block and of the tail after the blocks.
TEST(TransferDecoding, QuotedPrintableEscapesInEachPlace) {
  const struct {
    std::string in, out;
    bool malformed;
  } marks[] = {{"=3D", "=", false}, {"=\r\n", "", false}, {"=\n", "", false},   {"=G", "=G", true},
               {"=", "", false},     {"=e5", "\xE5", false},  {"= \t\n", "", false}, {"=\r", "=\r", true},
               {"=\rb", "=\rb", true}, {"=3 ", "=3 ", true},  {"=3G", "=3G", true},  {"=3D=\n=41", "=A", false}};
  for (const auto& mark : marks) {
    for (std::size_t before = 0; before <= 40; ++before) {
      for (const std::size_t after : {0u, 1u, 15u, 16u, 17u, 33u}) {
        const std::string in = std::string(before, 'a') + mark.in + std::string(mark.in == "=" ? 0 : after, 'b');
        const Decoded decoded = DecodeTransfer("quoted-printable", in);
        EXPECT_EQ(decoded.bytes, std::string(before, 'a') + mark.out + std::string(mark.in == "=" ? 0 : after, 'b'))
            << in;
        EXPECT_EQ(decoded.malformed, mark.malformed) << in;
      }
    }
  }
}

// Two things are needed: at least one =3D, and no "=" that is neither an escape nor a soft break.
// In a=3D1&b=2 the last "=" has one digit behind it, which rules the whole text out.
TEST(TransferDecoding, PlainlyQuotedPrintable) {
  const std::pair<const char*, bool> cases[] = {
      {"name=3D%E5%B1&a=3Db", true},        // every "=" escaped
      {"name=3D=E5=B1=\r\n=E5", true},      // with a soft break
      {"name=%E5%B1&a=b", false},           // raw form data
      {"a=3D1&b=2", false},                 // one "=" is no escape
      {"=E5=B1", false},                    // no "=3D"
      {"", false},
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(LooksQuotedPrintable(text), plain) << text;
}

}  // namespace
}  // namespace kaimoji_cli
