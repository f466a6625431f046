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
// every such line), its own copy.
class MboxMail {
 public:
  MboxMail(std::string_view raw);
  std::string_view text() const { return copy_.empty() ? raw_ : std::string_view(copy_); }

 private:
  std::string_view raw_;
  std::string copy_;
};

// The mails of an mbox file.
std::vector<MboxMail> SplitMbox(std::string_view text);

// Whether path is a folder with cur/ and new/.
bool IsMaildir(const std::string& path);

// The paths of the mails of a Maildir, new/ then cur/, each in name order;
// hidden files and what is no regular file are left out. Throws FileError.
std::vector<std::string> MaildirFiles(const std::string& path);

}  // namespace kaimoji_cli
