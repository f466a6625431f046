// A regular file mapped for reading, so that a large input costs neither the
// kernel's zeroing of fresh memory nor a copy. A file that another program
// cuts short while it is mapped would end the run with SIGBUS at the first
// byte past its new end; while a MappedFile lives, such a fault instead
// writes "kaimoji-decode: NAME changed while it was being read" to standard
// error and ends the program with status 2. A regular file given as -o is
// replaced only after the input is gone, so no partial file is left behind;
// standard output holds what was written by then.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kaimoji_cli {

// At most one lives at a time: the SIGBUS handler knows one mapping.
class MappedFile {
 public:
  // Maps the first size bytes of fd (size > 0); name is the file as
  // messages name it. mapped() is false when the system refuses the mapping,
  // and the caller reads the file instead.
  MappedFile(int fd, std::size_t size, const std::string& name);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool mapped() const { return data_ != nullptr; }
  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kaimoji_cli
