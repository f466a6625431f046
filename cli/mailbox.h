// Many mails in one input: an mbox file (each mail starts with a "From "
// line at the start of the file or after an empty line; ">From " lines of
// the bodies, escaped by the writer, lose one ">") and a Maildir folder (the
// files of cur/ and new/). Maildir file names are only read, never used
// for anything else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kaimoji_cli {

// Whether the text is an mbox file: it starts with "From ".
bool IsMbox(std::string_view text);

// One mail of an mbox file, without its "From " line: a view into the file,
// or, where a ">From " line had to be unescaped (mboxrd: one ">" less on
// every such line), its own copy, whose room is kept for the next mail.
class MboxMail {
 public:
  void Assign(std::string_view raw);
  std::string_view text() const { return copied_ ? std::string_view(copy_) : raw_; }

 private:
  std::string_view raw_;
  std::string copy_;
  bool copied_ = false;
};

// The mails of an mbox file, each found as it is asked for, so that a big
// file is walked once and no list of its mails is kept. The file's text
// ends at its first NUL, which is looked for mail by mail as they are
// read, not in a pass of its own over all of the file.
class MboxMails {
 public:
  // bytes: all of the file, NUL bytes included.
  explicit MboxMails(std::string_view bytes);
  // The next mail into mail; false after the last.
  bool Next(MboxMail& mail);

 private:
  // The next "From " line at or after at, in the text up to its first NUL.
  std::size_t NextFromLineOfText(std::size_t at);
  // Whether the text has no NUL before limit; cuts the text at one.
  bool NoNulBefore(std::size_t limit);

  std::string_view text_;  // cut at its first NUL once that is met
  std::size_t checked_ = 0;  // the text has no NUL before this
  std::size_t from_line_;  // where the next mail's "From " line starts, or npos
};

// Whether path is a folder with cur/ and new/.
bool IsMaildir(const std::string& path);

// The paths of the mails of a Maildir, new/ then cur/, each in name order;
// hidden files and what is no regular file are left out. Throws FileError.
std::vector<std::string> MaildirFiles(const std::string& path);

}  // namespace kaimoji_cli
