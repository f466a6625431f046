// multipart/* bodies and the part the mail reader takes.
#include <gtest/gtest.h>

#include "cli/mail_reader.h"
#include "cli/multipart.h"

namespace kaimoji_cli {
namespace {

TEST(Multipart, SplitTable) {
  const struct {
    std::string body;
    std::vector<std::string> parts;
    bool unterminated;
  } cases[] = {
      {"preamble\r\n--B\r\none\r\n--B\r\ntwo\r\n--B--\r\nepilogue", {"one", "two"}, false},
      {"--B\none\n--B--", {"one"}, false},
      {"--B  \none\n--B--  \n", {"one"}, false},
      {"--B\none\n--Bx\nstill one\n--B--", {"one\n--Bx\nstill one"}, false},
      {"--B\none\n--B\ntwo never closed", {"one", "two never closed"}, true},
      {"no boundary at all", {}, true},
  };
  for (const auto& c : cases) {
    const Multipart multipart = SplitMultipart(c.body, "B");
    EXPECT_EQ(std::vector<std::string>(multipart.parts.begin(), multipart.parts.end()), c.parts) << c.body;
    EXPECT_EQ(multipart.unterminated, c.unterminated) << c.body;
  }
}

TEST(Multipart, TheFormPartIsFound) {
  const struct {
    std::string mail;
    std::string first_value;
    std::size_t notes;
  } cases[] = {
      // An attached form part wins over a text part before it.
      {"Content-Type: multipart/mixed; boundary=B\n\n--B\nContent-Type: text/plain\n\nsee a=b below\n"
       "--B\nContent-Type: application/x-www-form-urlencoded\nContent-Transfer-Encoding: base64\n\n"
       "bmFtZT0x\n--B--\n", "1", 0},
      // Else the first text/plain part that reads as form data, before HTML.
      {"Content-Type: multipart/alternative; boundary=\"B\"\n\n--B\nContent-Type: text/html\n\n<p a=1>\n"
       "--B\nContent-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n\nname=3D2\n--B--\n", "2", 0},
      // Nested, each part by its own encoding.
      {"Content-Type: multipart/mixed; boundary=O\n\n--O\nContent-Type: multipart/alternative; boundary=I\n\n"
       "--I\nContent-Type: text/plain\n\nname=3\n--I--\n--O--\n", "3", 0},
      // A boundary that never comes: read to the end, and said.
      {"Content-Type: multipart/mixed; boundary=B\n\n--B\nContent-Type: text/plain\n\nname=4\n", "4", 1},
  };
  for (const auto& c : cases) {
    const MailForm form = ReadMail(c.mail);
    ASSERT_EQ(form.form.fields.size(), 1u) << c.mail;
    EXPECT_EQ(form.form.fields[0].value, c.first_value);
    EXPECT_EQ(form.notes.size(), c.notes) << c.mail;
  }
}

}  // namespace
}  // namespace kaimoji_cli
