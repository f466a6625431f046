// A std::pmr::memory_resource over the global heap: each allocation is one
// locked block (GlobalAlloc 0x42 and GlobalLock), each deallocation unlocks
// and frees it. An allocation made to fail throws std::bad_alloc.
#pragma once

#include <memory_resource>

namespace win {

class HeapResource : public std::pmr::memory_resource {
 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
};

// The one resource the program shares.
HeapResource& GlobalHeapResource();

}  // namespace win
