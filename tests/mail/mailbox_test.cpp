// mbox splitting and Maildir listing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "cli/mailbox.h"

namespace kaimoji_cli {
namespace {

TEST(Mailbox, MboxTable) {
  const struct {
    std::string text;
    std::vector<std::string> mails;
  } cases[] = {
      {"From a@b Mon\nSubject: 1\n\na=1\n\nFrom c@d Tue\nSubject: 2\n\na=2\n", {"Subject: 1\n\na=1\n", "Subject: 2\n\na=2\n"}},
      {"From a\r\nX: 1\r\n\r\n>From here\r\n>>From there\r\n", {"X: 1\r\n\r\nFrom here\r\n>From there\r\n"}},
      // "From " inside a paragraph does not start a mail.
      {"From a\nX: 1\n\nline\nFrom inside\n", {"X: 1\n\nline\nFrom inside\n"}},
      {"From a\n", {""}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(IsMbox(c.text));
    std::vector<std::string> mails;
    MboxMails box(c.text);
    for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
    EXPECT_EQ(mails, c.mails) << c.text;
  }
  EXPECT_FALSE(IsMbox("Subject: x\n\nFrom a\n"));
}

// The next mail's "From " line is found wherever it stands (at every place
// of the walks' steps of 16, 32 and 64 bytes), among lines that start with
// "F" and "From " lines that follow no empty line.
TEST(Mailbox, NextMailWhereverItStarts) {
  for (std::size_t pad = 0; pad < 80; ++pad) {
    const std::string first = "X: " + std::string(pad, 'x') + "\nF\nFrom inside\n\nFor\n\r\nFrom\n";
    const std::string second = std::string(pad % 7, 'y') + "\n";
    const std::string text = "From a\n" + first + "\r\nFrom b\n" + second;
    MboxMails box(text);
    std::vector<std::string> mails;
    for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
    EXPECT_EQ(mails, (std::vector<std::string>{first, second})) << pad;
  }
}

// The text ends at its first NUL: in a mail's body, in its "From " line, in
// the "From " of the next, or after it.
TEST(Mailbox, TheTextEndsAtItsFirstNul) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::vector<std::string> mails;
  } cases[] = {
      {"From a\nX: 1\n\na=1\0\n\nFrom b\nX: 2\n"s, {"X: 1\n\na=1"}},
      {"From a\nX: 1\n\nFrom b\0c\nX: 2\n"s, {"X: 1\n", ""}},
      {"From a\nX: 1\n\nFro\0m b\nX: 2\n"s, {"X: 1\n\nFro"}},
      {"From a\nX: 1\n\nFrom b\nX: 2\n\0\n\nFrom c\n"s, {"X: 1\n", "X: 2\n"}},
      {"From\0 a\nX: 1\n"s, {}},
  };
  for (const auto& c : cases) {
    MboxMails box(c.bytes);
    std::vector<std::string> mails;
    for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
    EXPECT_EQ(mails, c.mails) << c.bytes;
  }
}

// ">From " lines unescaped in the mails that have them, among mails with a
// ">" elsewhere or none, and a ">" in a "From " line.
TEST(Mailbox, EscapedFromLinesAmongMailsWithoutThem) {
  const std::pair<std::string, std::string> bodies[] = {
      {"a=1\n", "a=1\n"},
      {">From here\na=1\n", "From here\na=1\n"},
      {"a=1 x>y\n", "a=1 x>y\n"},
      {"a=1\n>>From there\n", "a=1\n>From there\n"},
      {"> quoted\n>From\n", "> quoted\n>From\n"},
  };
  std::string text;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < 40; ++i) {
    const auto& [body, unescaped] = bodies[i * 7 % 5];
    text += (i % 6 == 0 ? "From a>b Tue\n" : "From a Tue\n") + std::string("X: 1\n\n") + body + "\n";
    expected.push_back("X: 1\n\n" + unescaped);
  }
  expected.back() += "\n";  // the last mail keeps the empty line after it
  MboxMails box(text);
  std::vector<std::string> mails;
  for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
  EXPECT_EQ(mails, expected);
}

// A NUL anywhere in a file of many mails, far past the first: the mails of
// the text cut at it.
TEST(Mailbox, ANulFarOnGivesTheMailsOfTheTextCutAtIt) {
  std::string text;
  std::vector<std::size_t> starts;
  for (int i = 0; text.size() < (200u << 10); ++i) {
    starts.push_back(text.size());
    text += "From form@example.jp Tue\nX: " + std::to_string(i) + "\n\nname=" + std::string(600 + i % 50, 'v') + "\n\n";
  }
  const auto mails_of = [](std::string_view bytes) {
    std::vector<std::string> mails;
    MboxMails box(bytes);
    for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
    return mails;
  };
  std::vector<std::size_t> places = {0, 1, 5, 100, text.size() - 1};
  for (const std::size_t stretch : {4u << 10, 64u << 10, 128u << 10, 192u << 10}) {
    for (std::size_t near = stretch - 3; near <= stretch + 3; ++near) places.push_back(near);
    // The mail that starts after that place: in its "From ", its line, the
    // empty line before it.
    const std::size_t start = *std::upper_bound(starts.begin(), starts.end(), stretch);
    for (const std::size_t from : {start - 2, start - 1, start, start + 3, start + 5, start + 20}) places.push_back(from);
  }
  for (const std::size_t at : places) {
    std::string bytes = text;
    bytes[at] = '\0';
    EXPECT_EQ(mails_of(bytes), mails_of(std::string_view(text).substr(0, at))) << at;
  }
}

// A NUL at every place of the first mails, each mail's "From " line and
// the empty line before it among them, at every place of the walk's 32-byte
// steps: the mails of the text cut at it.
TEST(Mailbox, ANulAtEveryPlaceOfTheFirstMails) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "From a Tue\nX: " + std::to_string(i) + "\n\nname=" + std::string(i * 9, 'v') + "\n\n";
  const auto mails_of = [](std::string_view bytes) {
    std::vector<std::string> mails;
    MboxMails box(bytes);
    for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
    return mails;
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string bytes = text;
    bytes[at] = '\0';
    EXPECT_EQ(mails_of(bytes), mails_of(std::string_view(text).substr(0, at))) << at;
  }
}

// ">From " lines and other ">"s at every place of the walk's 32-byte
// steps, in mails before and after mails without them: each mail unescaped
// exactly where it has such a line.
TEST(Mailbox, EscapedFromLinesAtEveryPlaceOfAStep) {
  const std::pair<std::string, std::string> bodies[] = {
      {"a=1\n", "a=1\n"},
      {">From here\n", "From here\n"},
      {"a=1 x>y\n", "a=1 x>y\n"},
      {"a=1\n>>From there\n", "a=1\n>From there\n"},
  };
  for (std::size_t pad = 0; pad < 80; ++pad) {
    std::string text;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 12; ++i) {
      const auto& [body, unescaped] = bodies[(i + pad) % 4];
      const std::string head = "X: " + std::string(pad + i, 'p') + "\n\n";
      text += "From a Tue\n" + head + body + "\n";
      expected.push_back(head + unescaped);
    }
    expected.back() += "\n";  // the last mail keeps the empty line after it
    MboxMails box(text);
    std::vector<std::string> mails;
    for (MboxMail mail; box.Next(mail);) mails.emplace_back(mail.text());
    EXPECT_EQ(mails, expected) << pad;
  }
}

// The files are made out of name order, so the expected list proves the sorting. The hidden file,
// the subfolder and the mail in tmp must all be missing from it.
TEST(Mailbox, MaildirNewThenCurInNameOrder) {
  // mkdtemp writes the chosen name into this array, so it cannot be a string constant.
  char pattern[] = "/tmp/kaimoji-maildir-XXXXXX";
  const std::string root = mkdtemp(pattern);
  for (const char* dir : {"/cur", "/new", "/tmp"}) mkdir((root + dir).c_str(), 0700);
  for (const char* file : {"/cur/2:2,S", "/cur/1:2,", "/new/3", "/new/.hidden", "/tmp/4"}) {
    std::ofstream(root + file) << "a=1";
  }
  mkdir((root + "/new/folder").c_str(), 0700);
  EXPECT_TRUE(IsMaildir(root));
  EXPECT_FALSE(IsMaildir(root + "/cur"));
  EXPECT_EQ(MaildirFiles(root), (std::vector<std::string>{root + "/new/3", root + "/cur/1:2,", root + "/cur/2:2,S"}));
  std::system(("rm -rf '" + root + "'").c_str());
}

}  // namespace
}  // namespace kaimoji_cli
