// A handler's temporary buffer: a movable, zero-filled block of the global
// heap, locked while this lives, then unlocked and freed. The block's handle
// is taken back from the locked pointer, as the heap allows.
#pragma once

#include <cstddef>

#include "platform/api/WinApi.h"

class TemporaryBuffer {
 public:
  // Null (see Get) when the heap cannot give `size` bytes.
  explicit TemporaryBuffer(std::size_t size) {
    HGLOBAL block = ::GlobalAlloc(GHND, size);
    if (block) bytes_ = static_cast<char*>(::GlobalLock(block));
    if (block && !bytes_) ::GlobalFree(block);
  }
  ~TemporaryBuffer() {
    if (!bytes_) return;
    HGLOBAL block = ::GlobalHandle(bytes_);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
  }
  TemporaryBuffer(const TemporaryBuffer&) = delete;
  TemporaryBuffer& operator=(const TemporaryBuffer&) = delete;

  char* Get() const { return bytes_; }

 private:
  char* bytes_ = nullptr;
};
