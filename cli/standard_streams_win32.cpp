#include "cli/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace kaimoji_cli {
namespace {

bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

UINT g_console_code_page = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(g_console_code_page); }

// A program started without a console may have no standard streams at all.
void MakeBinary(std::FILE* stream) {
  const int fd = _fileno(stream);
  if (fd >= 0) _setmode(fd, _O_BINARY);
}

}  // namespace

void PrepareStandardStreams() {
  MakeBinary(stdin);
  MakeBinary(stdout);
  MakeBinary(stderr);
  // The console keeps its code page after the program; give it back.
  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    g_console_code_page = GetConsoleOutputCP();
    if (g_console_code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);
  }
}

bool StandardOutputIsTerminal() { return IsConsole(STD_OUTPUT_HANDLE); }

}  // namespace kaimoji_cli
