// A scratch block that the decoder reuses for every field: taken from a
// memory resource, grown only when a field needs more than it has, given
// back when the buffer goes.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace jconv {

class WorkBuffer {
 public:
  explicit WorkBuffer(std::pmr::memory_resource* memory) : memory_(memory) {}
  ~WorkBuffer();
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;

  // At least size bytes, their contents undefined. Throws what the memory
  // resource throws; the old block is then already given back.
  char* Reserve(std::size_t size) { return size <= size_ ? data_ : Grow(size); }

 private:
  char* Grow(std::size_t size);
  void Release() noexcept;

  std::pmr::memory_resource* memory_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace jconv
