// Reading the message: all bytes of a file, a pipe or standard input, with no
// size limit, cut at the first NUL byte as the window cuts its text.
#pragma once

#include <string>

namespace kaimoji_cli {

// path empty or "-": standard input. Throws FileError.
std::string ReadInputText(const std::string& path);

// How messages name the input.
std::string InputName(const std::string& path);

}  // namespace kaimoji_cli
