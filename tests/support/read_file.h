// A file's bytes, whole, for expectations about what a program wrote.
#pragma once

#include <string>

namespace kaimoji_test {

// Throws std::runtime_error when the file cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace kaimoji_test
