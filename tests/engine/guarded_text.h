// A text whose terminator is the last byte of a readable page, followed by a
// page that cannot be read, so one byte read past the terminator faults.
#pragma once

#include <cstddef>
#include <string>

namespace kaimoji_test {

class GuardedText {
 public:
  explicit GuardedText(const std::string& text);  // text shorter than a page
  ~GuardedText();
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  char* text() { return text_; }

 private:
  std::size_t page_ = 0;
  char* base_ = nullptr;
  char* text_ = nullptr;
};

}  // namespace kaimoji_test
