// --mail: the form data of one whole mail. The header is read as a mail
// header, never as form data; the body is decoded per its
// Content-Transfer-Encoding; a multipart/* mail is walked to the part that
// holds the form data (the first application/x-www-form-urlencoded part,
// else the first text/plain part, then the first other text part, that reads
// as form data). A mail without header
// is its body, decoded when it is plainly quoted-printable. Quote prefixes
// of a reply are removed. What was malformed is said in the notes, and the
// form data read as far as it goes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/form_fields.h"
#include "cli/form_kind.h"

namespace kaimoji_cli {

struct MailForm {
  FormFields form;
  FormKind kind = FormKind::Url;
  bool found = false;       // some form data ("=") was found
  std::string charset;      // of the part that holds it, lower case
  std::string date, from, subject;  // UTF-8, encoded words decoded
  std::vector<std::string> notes;   // what was malformed or left out

  // Nothing found; the room stays for the next mail.
  void Clear();
};

MailForm ReadMail(std::string_view mail);

struct MailWalk;  // the parts, leaves and decoded bodies of the mail being read

// Reads mail after mail into a form, whose room (and the reader's own) is
// kept from mail to mail, so that a batch of mails allocates nothing once it
// is big enough.
class MailReader {
 public:
  MailReader();
  ~MailReader();
  MailReader(const MailReader&) = delete;
  MailReader& operator=(const MailReader&) = delete;

  void Read(std::string_view mail, MailForm& form);
  // Reads mails[i] into forms[i], each mail's parts first, then each one's
  // form and header texts: each step's code then stays in the processor's
  // instruction cache over the mails. The mails must stay until it returns.
  void Read(std::span<const std::string_view> mails, std::span<MailForm> forms);

 private:
  std::vector<MailWalk> walks_;
};

}  // namespace kaimoji_cli
