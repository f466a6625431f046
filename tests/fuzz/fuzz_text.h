// What the fuzz targets share: the input as a text in a heap block of exactly
// its length plus one byte, so one byte read or written past the terminator
// is an AddressSanitizer report; a destination whose bytes behind the
// terminator can be checked; and the way a broken invariant is reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kaimoji_fuzz {

// Ends the run as a fuzzer report (the input is saved) unless holds.
void Require(bool holds, const char* what);

// The fuzzer's input up to its first zero byte, as a text whose terminator
// is the last byte of its heap block.
class ExactText {
 public:
  ExactText(const uint8_t* data, size_t size);

  char* text() { return block_.get(); }
  size_t length() const { return original_.size(); }
  // The bytes before the terminator as they were given, for comparisons.
  const std::string& original() const { return original_; }
  // The whole block, terminator included, as it is now.
  std::string Block() const { return std::string(block_.get(), original_.size() + 1); }

 private:
  std::string original_;
  std::unique_ptr<char[]> block_;
};

// A destination of exactly length + 1 bytes, each preset to kMark, so that
// bytes behind the terminator show whether they were written.
class Destination {
 public:
  static constexpr char kMark = static_cast<char>(0xA5);

  explicit Destination(size_t length);

  char* data() { return block_.get(); }
  // The text before the first zero byte; reports when no byte is zero.
  std::string Text() const;
  // Reports unless the block holds expected, then a terminator, then only
  // kMark bytes.
  void RequireExactly(const std::string& expected, const char* what) const;

 private:
  size_t size_;
  std::unique_ptr<char[]> block_;
};

}  // namespace kaimoji_fuzz
