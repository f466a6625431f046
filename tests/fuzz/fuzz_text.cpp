/*
 * Bounds a target's input and output to the byte. The input is cut at its first zero byte and
 * copied with a terminator, the output block is prefilled, and the checks made after a conversion
 * abort the process at the first mismatch.
 */
#include "tests/fuzz/fuzz_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kaimoji_fuzz {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "==kaimoji fuzz== broken invariant: %s\n", what);
  std::abort();
}

ExactText::ExactText(const uint8_t* data, size_t size)
    : original_(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size)),
      block_(new char[original_.size() + 1]) {
  std::memcpy(block_.get(), original_.c_str(), original_.size() + 1);
}

Destination::Destination(size_t length) : size_(length + 1), block_(new char[length + 1]) {
  std::memset(block_.get(), kMark, size_);
}

std::string Destination::Text() const {
  const void* terminator = std::memchr(block_.get(), 0, size_);
  Require(terminator != nullptr, "no terminator written");
  return std::string(block_.get(), static_cast<const char*>(terminator) - block_.get());
}

void Destination::RequireExactly(const std::string& expected, const char* what) const {
  // Keeps the reads below inside the block: for length 3, size_ is 4 and expected may hold 3 bytes
  // at most.
  Require(expected.size() < size_, what);
  Require(std::memcmp(block_.get(), expected.data(), expected.size()) == 0, what);
  Require(block_[expected.size()] == 0, "no terminator written after the expected text");
  for (size_t i = expected.size() + 1; i < size_; ++i) {
    Require(block_[i] == kMark, "a destination byte behind the terminator was written");
  }
}

}  // namespace kaimoji_fuzz
