/*
 * Lists a folder in one pass, taking each entry's type from the attributes that the search itself
 * returns.
 */
#include "cli/folder_files.h"

#include <windows.h>

#include <algorithm>

#include "cli/windows_text.h"

namespace kaimoji_cli {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  // The failure value has every bit set, the directory bit too, so it is ruled out first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> FilesOf(const std::string& folder) {
  WIN32_FIND_DATAW entry{};
  const HANDLE find = FindFirstFileExW(WideFromUtf8(folder + "/*").c_str(), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) throw MakeWindowsFileError("open", "'" + folder + "'", GetLastError());
  std::vector<std::string> names;
  // FindFirstFileExW has already filled entry, so it is used before FindNextFileW overwrites it.
  do {
    const bool regular = (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    if (entry.cFileName[0] != L'.' && regular) names.push_back(Utf8FromWide(entry.cFileName));
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  // Sorted after conversion: UTF-16 order can differ from UTF-8 byte order past U+FFFF.
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(folder + "/" + name);
  return paths;
}

}  // namespace kaimoji_cli
