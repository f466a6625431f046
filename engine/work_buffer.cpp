#include "engine/work_buffer.h"

#include <algorithm>

namespace jconv {

WorkBuffer::~WorkBuffer() { Release(); }

char* WorkBuffer::Grow(std::size_t size) {
  // Doubling keeps a message of slowly growing fields from reallocating per field.
  const std::size_t grown = std::max(size, size_ * 2);
  Release();
  data_ = static_cast<char*>(memory_->allocate(grown, 1));
  size_ = grown;
  return data_;
}

void WorkBuffer::Release() noexcept {
  if (data_) memory_->deallocate(data_, size_, 1);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace jconv
