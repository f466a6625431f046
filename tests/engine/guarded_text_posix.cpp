/*
 * Maps two pages in one block, bars access to the second and copies the text up against it; the
 * destructor unmaps both.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "tests/engine/guarded_text.h"

namespace kaimoji_test {

GuardedText::GuardedText(const std::string& text) {
  page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* map = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::runtime_error("mmap");
  base_ = static_cast<char*>(map);
  if (mprotect(base_ + page_, page_, PROT_NONE) != 0) throw std::runtime_error("mprotect");
  // With 4096-byte pages, "abc" starts at offset 4092 and its terminator lies at 4095.
  text_ = base_ + page_ - (text.size() + 1);
  std::memcpy(text_, text.c_str(), text.size() + 1);
}

GuardedText::~GuardedText() { munmap(base_, 2 * page_); }

}  // namespace kaimoji_test
