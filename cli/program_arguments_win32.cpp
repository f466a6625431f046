/*
 * Splits the process's own command line and converts each piece to UTF-8.
 */
#include "cli/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "cli/windows_text.h"

namespace kaimoji_cli {

ProgramArguments::ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide && i < count; ++i) arguments_.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  // A second loop, because growing arguments_ may move its strings and leave earlier pointers
  // dangling.
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
}

}  // namespace kaimoji_cli
