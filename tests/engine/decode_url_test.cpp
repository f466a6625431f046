#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/jconv.h"

using kaimoji_test::Text;
using kaimoji_test::ToHex;

namespace {

struct Case {
  const char* source;
  const char* result;
};

// Each row's source and result in {xx} notation.
const Case kCases[] = {
    {"%41", "A"},
    {"%e3", "{E3}"},
    {"%E3%81%82", "{E3}{81}{82}"},
    {"%4G", "{04}"},
    {"%G4", " "},
    {"%00", " "},
    {"% 1", " "},
    {"%-1", " "},
    {"%+1", " "},
    {"%x1", " "},
    {"%X1", " "},
    {"%0x", " "},
    {"%", " "},
    {"%A", "{0A}"},
    {"%9", "{09}"},
    {"ab%", "ab "},
    {"%%41", " 1"},
    {"%{82}{A0}", " "},
    {"+", " "},
    {"%2B", "+"},
    {"a+b%20z", "a b z"},
    {"%0D%0A", "{CR}{LF}"},
    {"%FF", "{FF}"},
    {"abc", "abc"},
    {"", ""},
    {"{82}{A0}+", "{82}{A0} "},
};

TEST(DecodeURL, Table) {
  for (const Case& c : kCases) {
    const std::string source = Text(c.source);
    // The 0x55 filling shows stray writes, and the eight spare bytes keep the position after the
    // terminator inside the buffer.
    std::string destination(source.size() + 8, '\x55');
    jconv::DecodeURL(source.c_str(), destination.data());
    const std::string expected = Text(c.result);
    EXPECT_EQ(ToHex(destination.c_str()), ToHex(expected)) << "source " << c.source;
    // Nothing behind the terminator is touched.
    EXPECT_EQ(destination[expected.size() + 1], '\x55') << "source " << c.source;
  }
}

TEST(DecodeURL, EveryEscapeValueIsOneNonZeroByte) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int value = 0; value < 256; ++value) {
    // The high four bits pick the first digit and the low four the second: 0x4F gives "%4F".
    const std::string source = {'%', kDigits[value >> 4], kDigits[value & 15]};
    char destination[4] = {};
    jconv::DecodeURL(source.c_str(), destination);
    // "%00" has to come out as a space, because a zero byte would end the text.
    EXPECT_EQ(static_cast<unsigned char>(destination[0]), value == 0 ? 0x20 : value);
    EXPECT_EQ(destination[1], '\0');
  }
}

// Texts that parts are cut from: escapes every third or fourth byte, so
// that some place of the cut puts one across each edge of a window; cut
// escapes and "%"s as digits; bad and zero digits; "+"; kanji bytes.
const char* const kPartTexts[] = {
    "%E3%81%82",
    "%41a",
    "%%41%",
    "+%2B%0%G1%4G%zz",
    "%00%%%a+",
    "{82}{A0}%82%A0",
    "plain+text",
};

// `length` bytes at `place` of a text that ends where the part ends, with
// `before` bytes in front of the part readable: a block of exactly those
// bytes, so that the address sanitizer sees a read outside them.
std::string PartInText(const std::string& text, std::size_t place, std::size_t length, std::size_t before) {
  const std::unique_ptr<char[]> block(new char[before + length]);
  std::memcpy(block.get(), text.data() + place - before, before + length);
  std::vector<char> destination(length + 32, '\x55');
  const std::size_t size = jconv::DecodeURL(block.get() + before, length, before, destination.data());
  EXPECT_EQ(destination[size], '\0');
  return std::string(destination.data(), size);
}

std::string LengthForm(const std::string& text, std::size_t place, std::size_t length) {
  const std::unique_ptr<char[]> block(new char[length]);
  std::memcpy(block.get(), text.data() + place, length);
  std::vector<char> destination(length + 32, '\x55');
  return std::string(destination.data(), jconv::DecodeURL(block.get(), length, destination.data()));
}

// The part form against the length form: parts at every place 0..40 of a
// text, of 0 to 70 bytes (one window, two and more), with all the bytes
// before them readable, none, and just enough or one too few for the
// windows that end where they end.
TEST(DecodeURL, PartOfATextAsTheLengthForm) {
  for (const char* token : kPartTexts) {
    std::string text;
    while (text.size() < 40 + 70) text += Text(token);
    for (std::size_t place = 0; place <= 40; ++place) {
      for (std::size_t length = 0; length <= 70; ++length) {
        const std::string expected = LengthForm(text, place, length);
        std::vector<std::size_t> befores = {0, place};
        for (const std::size_t window : {32, 64}) {
          if (length < window) befores.insert(befores.end(), {window - length - 1, window - length});
        }
        for (const std::size_t before : befores) {
          if (before > place) continue;
          ASSERT_EQ(ToHex(PartInText(text, place, length, before)), ToHex(expected))
              << token << " at " << place << ", " << length << " bytes, " << before << " before";
        }
      }
    }
  }
}

}  // namespace
