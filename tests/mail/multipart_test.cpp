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

// A batch reads every mail into the same form: nothing of one mail (its
// fields, notes, charset, header fields or the end of a longer body) may
// show in the next.
TEST(Multipart, AFormReadAgainHoldsOnlyTheNextMail) {
  const std::string mails[] = {
      "Content-Type: multipart/mixed; boundary=B\nSubject: =?utf-8?b?5a2X?=\nDate: Mon\n\n--B\n"
      "Content-Type: text/plain; charset=euc-jp\nContent-Transfer-Encoding: base64\n\n"
      "bmFtZT0xJmtleT0lQkIlRkEmbG9uZz14eHh4eHh4eHh4eHh4eHg=!\n",
      "From: a@example.jp\n\nname=2\n",
      "Subject: no form\n\njust text\n",
      "Content-Transfer-Encoding: quoted-printable\n\na=3D1&b=3D=\n2\n",
      "text/plain=1\nnext=2\n",
  };
  MailForm reused;
  for (const std::string& before : mails) {
    for (const std::string& mail : mails) {
      ReadMail(before, reused);
      ReadMail(mail, reused);
      const MailForm fresh = ReadMail(mail);
      std::vector<std::pair<std::string, std::string>> fresh_fields, reused_fields;
      for (const FormField& f : fresh.form.fields) fresh_fields.emplace_back(f.name, f.value);
      for (const FormField& f : reused.form.fields) reused_fields.emplace_back(f.name, f.value);
      EXPECT_EQ(reused_fields, fresh_fields) << before << " then " << mail;
      EXPECT_EQ(reused.form.bad_field, fresh.form.bad_field) << mail;
      EXPECT_EQ(reused.kind, fresh.kind) << mail;
      EXPECT_EQ(reused.found, fresh.found) << mail;
      EXPECT_EQ(reused.notes, fresh.notes) << before << " then " << mail;
      EXPECT_EQ(std::tie(reused.charset, reused.date, reused.from, reused.subject),
                std::tie(fresh.charset, fresh.date, fresh.from, fresh.subject))
          << mail;
    }
  }
}

}  // namespace
}  // namespace kaimoji_cli
