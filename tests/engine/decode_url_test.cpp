/*
 * Checks DecodeURL on a table of whole, broken and cut-off escapes, then on all 256 two-digit
 * values. Both tests hand it a terminated source and a buffer of their own, and compare the bytes
 * written.
 */
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
