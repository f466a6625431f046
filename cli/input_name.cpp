// How an input is named: the path kaimoji-decode was given, or standard input.
#include "cli/input_text.h"

namespace kaimoji_cli {

bool IsStandardInput(const std::string& path) { return path.empty() || path == "-"; }

std::string InputName(const std::string& path) {
  return IsStandardInput(path) ? "standard input" : "'" + path + "'";
}

}  // namespace kaimoji_cli
