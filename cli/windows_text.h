// The Windows build's names and messages: the program works in UTF-8 as on
// Linux and speaks UTF-16 to the system, so any file name works, not only
// those of the ANSI code page.
#pragma once

#include <string>
#include <string_view>

#include "cli/file_error.h"

namespace kaimoji_cli {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// "cannot <action> <name>: <the system's reason for error>", error being a
// code of GetLastError().
FileError MakeWindowsFileError(const std::string& action, const std::string& name, unsigned long error);

}  // namespace kaimoji_cli
