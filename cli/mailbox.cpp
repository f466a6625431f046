#include "mailbox.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "ascii_text.h"
#include "file_error.h"

namespace kaimoji_cli {
namespace {

// A ">From " line (any number of ">") loses its first ">".
void AppendUnescaped(std::string& mail, std::string_view line_with_break) {
  std::size_t quotes = 0;
  while (quotes < line_with_break.size() && line_with_break[quotes] == '>') ++quotes;
  if (quotes > 0 && line_with_break.substr(quotes).starts_with("From ")) line_with_break.remove_prefix(1);
  mail.append(line_with_break);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> FilesOf(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) throw MakeFileError("open", "'" + folder + "'", errno);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) paths.push_back(path);
  }
  return paths;
}

}  // namespace

bool IsMbox(std::string_view text) { return text.starts_with("From "); }

std::vector<std::string> SplitMbox(std::string_view text) {
  std::vector<std::string> mails;
  bool after_empty = true;
  for (std::size_t at = 0; at < text.size();) {
    const Line line = LineAt(text, at);
    if (after_empty && line.text.starts_with("From ")) {
      // The empty line before a "From " line separates; it is no part of the mail.
      if (!mails.empty()) {
        std::string& last = mails.back();
        if (last.ends_with("\n")) last.pop_back();
        if (last.ends_with("\r")) last.pop_back();
      }
      mails.emplace_back();
    } else if (!mails.empty()) {
      AppendUnescaped(mails.back(), text.substr(at, line.next - at));
    }
    after_empty = line.text.empty();
    at = line.next;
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
