#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "jconv.h"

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
