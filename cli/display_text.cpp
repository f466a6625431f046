#include "cli/display_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kaimoji_cli {
namespace {

// A piece for the sink: small enough to stay in the processor's caches
// between being written and being handed on, large enough that the writes
// cost little.
constexpr std::size_t kPiece = std::size_t{256} << 10;

}  // namespace

DisplayText::~DisplayText() { std::free(data_); }

void DisplayText::Flush() {
  if (!sink_ || end_ == data_) return;
  sink_->Write(text());
  end_ = data_;
  flushed_ = true;
}

// With a sink the room is one piece, or one block when that is larger;
// without one the text grows by doubling, with realloc, which moves large
// blocks by remapping their pages rather than by copying them.
char* DisplayText::MakeRoom(std::size_t size) {
  Flush();
  const auto used = static_cast<std::size_t>(end_ - data_);
  const auto capacity = static_cast<std::size_t>(limit_ - data_);
  if (capacity - used >= size) return end_;
  if (size > PTRDIFF_MAX - used) throw std::bad_alloc();
  const std::size_t doubled = capacity <= PTRDIFF_MAX / 2 ? capacity * 2 : 0;
  const std::size_t wanted = sink_ ? std::max(kPiece, used + size) : std::max({used + size, doubled, std::size_t{4096}});
  void* grown = std::realloc(data_, wanted);
  if (!grown) throw std::bad_alloc();
  data_ = static_cast<char*>(grown);
  end_ = data_ + used;
  limit_ = data_ + wanted;
  return end_;
}

}  // namespace kaimoji_cli
