// Every function stops at the terminator: each input is placed so that its
// terminator is the last byte of a readable page and the next page is
// PROT_NONE, so one byte read past it faults.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "bytes.h"
#include "jconv.h"

using kaimoji_test::Hex;

namespace {

class GuardedText {
 public:
  explicit GuardedText(const std::string& text) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* map = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::runtime_error("mmap");
    base_ = static_cast<char*>(map);
    if (mprotect(base_ + page_, page_, PROT_NONE) != 0) throw std::runtime_error("mprotect");
    text_ = base_ + page_ - (text.size() + 1);
    std::memcpy(text_, text.c_str(), text.size() + 1);
  }
  ~GuardedText() { munmap(base_, 2 * page_); }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  char* text() { return text_; }

 private:
  size_t page_ = 0;
  char* base_ = nullptr;
  char* text_ = nullptr;
};

const char* const kEndings[] = {
    "1B", "1B 24", "1B 28", "61 1B", "61 1B 24", "82", "8E", "E0", "A1", "B1", "DF",
    "A4 E0", "A4 E0 41", "25", "25 41", "61 25", "61 25 41", "1B 24 42 24", "1B 4B 24",
};

TEST(PageGuard, NoFunctionReadsPastTheTerminator) {
  for (const char* ending : kEndings) {
    const std::string text = Hex(ending);
    std::string destination(text.size() + 1, '\0');
    {
      GuardedText input(text);
      jconv::RemoveReturn(input.text(), destination.data());
      jconv::DecodeURL(input.text(), destination.data());
      jconv::DetectCode(input.text());
      jconv::EUC2ShiftJIS(input.text(), destination.data());
      jconv::JIS2ShiftJIS(input.text(), destination.data());
    }
    if (text[0] == '\x1B') {
      GuardedText at(text.substr(1));  // the rest after the ESC, at the page end
      int mode = 0;
      jconv::SkipESCSeq(at.text(), static_cast<unsigned char>(at.text()[0]), &mode);
    }
  }
  SUCCEED();
}

}  // namespace
