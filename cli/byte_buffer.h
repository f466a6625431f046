// A growable block of bytes on the C heap. It grows with realloc, which
// moves large blocks by remapping pages rather than by copying them, so
// building a text of hundreds of megabytes costs no copy per doubling.
#pragma once

#include <cstddef>
#include <string_view>

namespace kaimoji_cli {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ~ByteBuffer();
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  void Append(std::string_view bytes);
  // Room for at least extra more bytes after size(); throws std::bad_alloc,
  // also when the size would not fit in std::size_t.
  char* Reserve(std::size_t extra);
  // The same for a block that is filled at once, such as a file being read:
  // its room, not touched yet, is asked for in huge pages, so filling 64 MiB
  // takes 32 page faults instead of 16,384.
  char* ReserveInHugePages(std::size_t extra);
  // The room after size() that is already there.
  std::size_t spare() const { return capacity_ - size_; }
  // Counts bytes written into the room that Reserve gave.
  void Grow(std::size_t written) { size_ += written; }
  void Clear() { size_ = 0; }

  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace kaimoji_cli
