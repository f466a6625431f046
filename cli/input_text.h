// Reading the message: all bytes of a file, a pipe or standard input; the
// text ends at the first NUL byte, as the window's text does. The only limit on the size
// is kMaxInputSize, far beyond any memory; what memory cannot hold throws
// std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/byte_buffer.h"
#include "cli/mapped_file.h"

namespace kaimoji_cli {

// The display text grows to at most 3.5 times the input and its UTF-8 form
// to three times that, so every size computed from an input of this size
// stays far inside std::size_t.
constexpr std::size_t kMaxInputSize = PTRDIFF_MAX / 16;

class InputText {
 public:
  // path empty or "-": standard input. A regular file is mapped while the
  // object lives (see MappedFile); other inputs are read. On Windows every
  // input is read to its end. Throws FileError (also for an input above
  // kMaxInputSize) and std::bad_alloc.
  explicit InputText(const std::string& path);

  // All the bytes read, NUL bytes included, for a reader that stops at the
  // first NUL itself (the decoder does) and so needs no pass of its own to
  // find it.
  std::string_view bytes() const { return bytes_; }
  // The bytes up to the first NUL.
  std::string_view text() const { return bytes_.substr(0, bytes_.find('\0')); }

 private:
#ifndef _WIN32
  std::optional<MappedFile> mapped_;
#endif
  ByteBuffer read_;
  std::string_view bytes_;
};

}  // namespace kaimoji_cli
