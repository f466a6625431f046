/*
 * Adapts the global heap to std::pmr containers: allocation hands out the locked address of a
 * fresh block, and deallocation finds the block again from that address alone.
 */
#include "platform/afx/HeapResource.h"

#include <cstddef>
#include <new>

#include "platform/api/WinApi.h"

namespace win {

void* HeapResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  // Blocks come from operator new[] and have its alignment, no more.
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) throw std::bad_alloc();
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  if (!block) throw std::bad_alloc();
  return GlobalLock(block);
}

void HeapResource::do_deallocate(void* pointer, std::size_t, std::size_t) {
  HGLOBAL block = GlobalHandle(pointer);
  GlobalUnlock(block);
  GlobalFree(block);
}

// Resources compare by identity, so two separate instances count as different.
bool HeapResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept { return this == &other; }

HeapResource& GlobalHeapResource() {
  static HeapResource resource;
  return resource;
}

}  // namespace win
