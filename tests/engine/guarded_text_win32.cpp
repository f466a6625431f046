/*
 * Commits two pages in one allocation, sets the second to no access and copies the text up against
 * it.
 */
#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "tests/engine/guarded_text.h"

namespace kaimoji_test {

GuardedText::GuardedText(const std::string& text) {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  page_ = info.dwPageSize;
  base_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  if (!base_) throw std::runtime_error("VirtualAlloc");
  DWORD previous = 0;
  if (!VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &previous)) throw std::runtime_error("VirtualProtect");
  text_ = base_ + page_ - (text.size() + 1);
  std::memcpy(text_, text.c_str(), text.size() + 1);
}

// MEM_RELEASE takes size 0 and the address VirtualAlloc returned, which is base_ and not text_.
GuardedText::~GuardedText() { VirtualFree(base_, 0, MEM_RELEASE); }

}  // namespace kaimoji_test
