/*
 * Tests paths with stat and lists a folder in two passes, gathering and sorting the names before
 * checking what each one is.
 */
#include "cli/folder_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "cli/file_error.h"

namespace kaimoji_cli {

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
    // stat follows symbolic links, so a link to a regular file is listed; an entry gone since
    // readdir is dropped without an error.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) paths.push_back(path);
  }
  return paths;
}

}  // namespace kaimoji_cli
