// The command line as UTF-8 strings, as main() gets it on Linux. On Windows
// main()'s own arguments are in the ANSI code page, which cannot name every
// file, so they are taken from the UTF-16 command line instead.
#pragma once

#include <string>
#include <vector>

namespace kaimoji_cli {

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);

  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;  // into arguments_, then a null pointer
};

}  // namespace kaimoji_cli
