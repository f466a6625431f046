#include "cli/huge_pages.h"

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it, and nothing is probed
#endif

namespace kaimoji_cli {
namespace {

// A huge page that takes longer than this to fill costs more than its 512
// small pages would (about 0.5 ms here): the system has none ready, as on a
// virtual machine whose host took back the free memory, which it then hands
// out again page by page, at about 3 ms a huge page.
constexpr long kSlowHugePageNs = 1'000'000;

long ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1'000'000'000L + now.tv_nsec;
}

// Fills the first huge page of [begin, end), which the caller would fill
// first anyway (filling leaves its bytes as they are), and tells whether it
// came slowly. False where there is no whole huge page or the kernel cannot
// fill ahead.
bool FirstHugePageSlow(std::uintptr_t begin, std::uintptr_t end) {
  const std::uintptr_t first = (begin + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  if (first + kHugePageSize > end) return false;
  const long start = ThreadNanoseconds();
  if (madvise(reinterpret_cast<void*>(first), kHugePageSize, MADV_POPULATE_WRITE) != 0) return false;
  return ThreadNanoseconds() - start > kSlowHugePageNs;
}

}  // namespace

void AskForHugePages(char* data, std::size_t size) {
  if (size < 2 * kHugePageSize) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + size;
  if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) != 0) return;
  // Where huge pages come slowly the rest of the block takes small ones.
  if (FirstHugePageSlow(begin, end)) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_NOHUGEPAGE);
}

}  // namespace kaimoji_cli
