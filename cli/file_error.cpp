/*
 * Joins action, name and strerror's text into a FileError for the caller to throw.
 */
#include "cli/file_error.h"

#include <cstring>

namespace kaimoji_cli {

FileError MakeFileError(const std::string& action, const std::string& name, int errno_value) {
  return FileError("cannot " + action + " " + name + ": " + std::strerror(errno_value));
}

}  // namespace kaimoji_cli
