// Runs kaimoji-decode as a child process with its standard streams on files
// of a scratch folder, the way a script would run it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/read_file.h"

namespace kaimoji_test {

struct Outcome {
  int status = -1;     // the exit status, or 128 + the signal
  std::string out;     // what it wrote to standard output
  std::string err;     // and to standard error
};

struct RunSetup {
  std::string stdin_bytes;        // fed on standard input
  std::string stdout_path;        // standard output goes here instead of being captured
  long file_size_limit = -1;      // RLIMIT_FSIZE in bytes, -1 for none
  long memory_limit = -1;         // RLIMIT_AS in bytes, -1 for none
  bool stdout_terminal = false;   // standard output is a terminal (a raw pseudo-terminal)
};

Outcome RunDecoder(const std::vector<std::string>& args, const RunSetup& setup);
Outcome RunDecoder(const std::vector<std::string>& args, const std::string& stdin_bytes = "");

// A folder that lives as long as the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

}  // namespace kaimoji_test
