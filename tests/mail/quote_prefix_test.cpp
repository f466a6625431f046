// Quote prefixes of replies.
#include <gtest/gtest.h>

#include "cli/quote_prefix.h"

namespace kaimoji_cli {
namespace {

TEST(QuotePrefix, Table) {
  const std::pair<std::string, std::string> cases[] = {
      {"Taro wrote:\r\n> a=1&b\r\n> =2\r\n", "a=1&b\r\n=2\r\n"},
      {"> > a=1\n> > b=2\n", "a=1\r\nb=2\r\n"},
      {">> a=1\n>> b=2\n", "a=1\r\nb=2\r\n"},
      {"> a=1\n>\n> b=2\n", "a=1\r\n\r\nb=2\r\n"},              // an empty quoted line
      {"> a=1\n> b=2\n\nmy answer\n", "a=1\r\nb=2\r\n"},        // the quote ends the form data
      {"> intro\n> > a=1\n> b=2\n", "a=1\r\n"},                 // the prefix of the "=" line counts
      {"a=1\n> b=2\n", "a=1\n> b=2\n"},                          // unquoted: as it is
      {"no form\n", "no form\n"},
  };
  for (const auto& [in, out] : cases) {
    std::string storage;
    EXPECT_EQ(Unquoted(in, storage), out) << in;
  }
}

}  // namespace
}  // namespace kaimoji_cli
