// Reading the message: all bytes of a file, a pipe or standard input, with no
// size limit, cut at the first NUL byte as the window cuts its text.
#pragma once

#include <string>
#include <string_view>

#include "byte_buffer.h"

namespace kaimoji_cli {

class InputText {
 public:
  // path empty or "-": standard input. Throws FileError.
  explicit InputText(const std::string& path);
  ~InputText();
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;

  // The bytes up to the first NUL.
  std::string_view text() const { return text_; }

 private:
  void* mapping_ = nullptr;  // a regular file is mapped, not copied
  std::size_t mapped_size_ = 0;
  ByteBuffer read_;          // what a pipe or terminal gave
  std::string_view text_;
};

}  // namespace kaimoji_cli
