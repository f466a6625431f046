/*
 * Takes apart inputs that hold many mails. For an mbox, SplitMbox cuts the text at its "From "
 * lines, and each MboxMail undoes the ">From " escapes of its part. For a Maildir, MaildirFiles
 * lists the paths and leaves the reading to the caller. Mails without escapes remain views, so the
 * text given to SplitMbox must outlive them.
 */
#include "cli/mailbox.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "cli/ascii_text.h"
#include "cli/file_error.h"

namespace kaimoji_cli {
namespace {

// Whether a line of the mail starts with ">From " (any number of ">").
bool HasEscapedFrom(std::string_view mail) {
  for (std::size_t at = mail.find(">From "); at != std::string_view::npos; at = mail.find(">From ", at + 1)) {
    // A hit may lie inside a run of ">" or in the middle of a line. Going back over the ">" shows
    // which: ">>From " is found at its second ">" and leads back to the line's start, while "a
    // >From " does not count.
    std::size_t start = at;
    while (start > 0 && mail[start - 1] == '>') --start;
    if (start == 0 || mail[start - 1] == '\n') return true;
  }
  return false;
}

std::string Unescaped(std::string_view mail) {
  std::string out;
  out.reserve(mail.size());
  for (std::size_t at = 0; at < mail.size();) {
    const Line line = LineAt(mail, at);
    // Taken up to the next line's start, so the line break, whichever kind it is, is copied
    // unchanged.
    std::string_view whole = mail.substr(at, line.next - at);
    std::size_t quotes = 0;
    while (quotes < whole.size() && whole[quotes] == '>') ++quotes;
    // One ">" goes and the rest stay: ">>From x" becomes ">From x". A quoted line such as "> From
    // x" is left as it is.
    if (quotes > 0 && whole.substr(quotes).starts_with("From ")) whole.remove_prefix(1);
    out += whole;
    at = line.next;
  }
  return out;
}

bool IsFolder(const std::string& path) {
  // stat follows symbolic links, so a link to a folder counts as one; a path that cannot be
  // examined counts as none.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> FilesOf(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) throw MakeFileError("open", "'" + folder + "'", errno);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    // This also drops the entries "." and "..".
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  closedir(dir);
  // readdir promises no order; sorting gives the same order of messages on each run.
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat info {};
    // A file that was moved or deleted since the listing fails here and is passed over without an
    // error.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) paths.push_back(path);
  }
  return paths;
}

}  // namespace

bool IsMbox(std::string_view text) { return text.starts_with("From "); }

MboxMail::MboxMail(std::string_view raw) : raw_(raw) {
  // copy_ stays empty when nothing is escaped, and text() then falls back to raw_.
  if (HasEscapedFrom(raw)) copy_ = Unescaped(raw);
}

std::vector<MboxMail> SplitMbox(std::string_view text) {
  // Every mail starts with a "From " line at the start or after an empty
  // line; the empty line before it belongs to neither mail.
  std::vector<std::size_t> starts, ends;
  bool after_empty = true;
  for (std::size_t at = 0; at < text.size();) {
    const Line line = LineAt(text, at);
    if (after_empty && line.text.starts_with("From ")) {
      // A new start ends the mail before it, and the text's end closes the last one, so ends[i]
      // belongs to starts[i].
      if (!starts.empty()) ends.push_back(at);
      starts.push_back(line.next);
    }
    after_empty = line.text.empty();
    at = line.next;
  }
  ends.push_back(text.size());
  std::vector<MboxMail> mails;
  mails.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    std::size_t end = std::max(ends[i], starts[i]);
    if (i + 1 < starts.size()) {
      // Take off the empty line that separates this mail from the next.
      if (end > starts[i] && text[end - 1] == '\n') --end;
      if (end > starts[i] && text[end - 1] == '\r') --end;
    }
    mails.emplace_back(text.substr(starts[i], end - starts[i]));
  }
  return mails;
}

bool IsMaildir(const std::string& path) { return IsFolder(path + "/cur") && IsFolder(path + "/new"); }

std::vector<std::string> MaildirFiles(const std::string& path) {
  std::vector<std::string> files = FilesOf(path + "/new");
  for (std::string& file : FilesOf(path + "/cur")) files.push_back(std::move(file));
  return files;
}

}  // namespace kaimoji_cli
