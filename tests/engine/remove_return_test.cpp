#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/jconv.h"

using kaimoji_test::Text;
using kaimoji_test::ToHex;

TEST(RemoveReturn, Table) {
  const struct {
    const char* source;
    const char* result;
  } cases[] = {
      {"a{CR}{LF}b", "ab"},
      {"{CR}{LF}", ""},
      {"a{CR}b{LF}z", "abz"},
      {"{LF}{LF}{LF}x{CR}", "x"},
      {"{82}{CR}{LF}{A0}", "{82}{A0}"},
      {"", ""},
      {"%0D+%0A", "%0D+%0A"},
  };
  for (const auto& c : cases) {
    const std::string source = Text(c.source);
    std::string destination(source.size() + 1, '\x55');
    jconv::RemoveReturn(source.c_str(), destination.data());
    EXPECT_EQ(ToHex(destination.c_str()), ToHex(Text(c.result))) << "source " << c.source;
  }
}

// The length form against the text form on texts of line breaks alone, in
// runs and scattered, as the 16-byte blocks meet them; exact blocks, so that
// a byte read or written behind them is seen.
TEST(RemoveReturn, LengthFormWritesWhatTheTextFormWrites) {
  std::mt19937 random(5);
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    for (std::size_t n = random() % 100; n > 0; --n) {
      const unsigned r = random();
      text += r % 4 == 0 ? (r & 4 ? '\r' : '\n') : static_cast<char>(0x20 + r / 8 % 0xE0);
    }
    std::vector<char> expected(text.size() + 1);
    jconv::RemoveReturn(text.c_str(), expected.data());
    const std::unique_ptr<char[]> source(new char[text.size()]);
    std::memcpy(source.get(), text.data(), text.size());
    const std::unique_ptr<char[]> got(new char[text.size()]);
    const std::size_t length = jconv::RemoveReturn(source.get(), text.size(), got.get());
    ASSERT_EQ(std::string(got.get(), length), std::string(expected.data())) << ToHex(text);
  }
}
