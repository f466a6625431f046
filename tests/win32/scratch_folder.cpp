/*
 * Gives each object a folder named after the process id and a counter, so that test programs
 * running side by side and several folders in one run stay apart. The destructor deletes the files
 * directly inside, then the folder. The free functions read and write whole files in binary mode,
 * so line ends are not translated.
 */
#include "tests/win32/scratch_folder.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace win32_test {

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  static int count = 0;
  folder_ = std::string(temp) + "kaimoji-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(++count);
  ::CreateDirectoryA(folder_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder_ + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      ::DeleteFileA(Path(found.cFileName).c_str());
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryA(folder_.c_str());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace win32_test
