// The length-aware DecodeURL against the text one, on random texts built
// from the bytes that matter: "%", "+", digits, non-digits, kanji bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "bytes.h"
#include "jconv.h"

using kaimoji_test::ToHex;

namespace {

const std::string kAlphabet = std::string("%%%+09AFafGgx-") + "\x1B\x82\xA4\xFF\r\n";

std::string RandomText(std::mt19937& random, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += kAlphabet[random() % kAlphabet.size()];
  return text;
}

TEST(DecodeUrlWithLength, SameBytesAsTheTextForm) {
  std::mt19937 random(1234);
  for (int round = 0; round < 200000; ++round) {
    const std::string text = RandomText(random, random() % 24);
    std::string expected(text.size() + 1, '\x55');
    jconv::DecodeURL(text.c_str(), expected.data());
    // Bytes after the length must not be read: the text is followed by more
    // "%" digits, as a value is by the rest of the message.
    const std::string source = text + "%41%41";
    std::string got(text.size() + 1, '\x55');
    const std::size_t length = jconv::DecodeURL(source.data(), text.size(), got.data());
    ASSERT_EQ(length, std::strlen(expected.c_str())) << ToHex(text);
    ASSERT_EQ(got, expected) << ToHex(text);
  }
}

}  // namespace
