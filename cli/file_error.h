// A file that cannot be read or written; what() names it and says why.
#pragma once

#include <stdexcept>
#include <string>

namespace kaimoji_cli {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "cannot <action> <name>: <the system's reason for errno_value>"
FileError MakeFileError(const std::string& action, const std::string& name, int errno_value);

}  // namespace kaimoji_cli
