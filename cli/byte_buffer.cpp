/*
 * Manages one block through realloc and free. Append goes through Reserve, which may move the
 * block, so pointers and views taken earlier end there.
 */
#include "cli/byte_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "cli/huge_pages.h"

namespace kaimoji_cli {

ByteBuffer::~ByteBuffer() { std::free(data_); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

// Swapping hands the old block to other, whose destructor frees it.
ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  return *this;
}

char* ByteBuffer::Reserve(std::size_t extra) {
  if (capacity_ - size_ < extra) {
    // Checked by subtraction, since size_ + extra could itself wrap around.
    if (extra > PTRDIFF_MAX - size_) throw std::bad_alloc();
    const std::size_t doubled = capacity_ <= PTRDIFF_MAX / 2 ? capacity_ * 2 : 0;
    // With capacity 4096, size 4000 and 200 extra, doubling wins over 4200 and gives 8192.
    const std::size_t wanted = std::max({size_ + extra, doubled, std::size_t{4096}});
    void* grown = std::realloc(data_, wanted);
    // A failed realloc leaves the old block allocated, and data_ still owns it.
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = wanted;
  }
  return data_ + size_;
}

char* ByteBuffer::ReserveInHugePages(std::size_t extra) {
  char* room = Reserve(extra);
  AskForHugePages(room, spare());
  return room;
}

void ByteBuffer::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(Reserve(bytes.size()), bytes.data(), bytes.size());
  size_ += bytes.size();
}

}  // namespace kaimoji_cli
