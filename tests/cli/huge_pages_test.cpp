// The huge page hint leaves every byte of the block as it was and the block
// writable, whether the block was filled before or is still untouched, and
// whatever the system answers (huge pages given, slow, or refused).
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "cli/byte_buffer.h"
#include "cli/huge_pages.h"

namespace {

using kaimoji_cli::AskForHugePages;
using kaimoji_cli::kHugePageSize;

constexpr std::size_t kPage = 4096;

// A block of anonymous memory that starts at a huge page's boundary.
class AlignedBlock {
 public:
  explicit AlignedBlock(std::size_t size) : size_(size + kHugePageSize) {
    void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    mapped_ = static_cast<char*>(mapped);
    const auto at = reinterpret_cast<std::uintptr_t>(mapped_);
    data_ = mapped_ + (kHugePageSize - at % kHugePageSize) % kHugePageSize;
  }
  ~AlignedBlock() { munmap(mapped_, size_); }
  AlignedBlock(const AlignedBlock&) = delete;
  AlignedBlock& operator=(const AlignedBlock&) = delete;
  char* data() const { return data_; }

 private:
  std::size_t size_;
  char* mapped_;
  char* data_;
};

char Pattern(std::size_t i, int round) { return static_cast<char>(i * 131 + (i >> 12) + round); }

struct Case {
  std::size_t offset;  // from a huge page's boundary
  std::size_t size;
  bool filled_before;  // else untouched, so still zero
};

TEST(HugePages, HintKeepsBytesAndRoom) {
  const Case cases[] = {
      {0, 2 * kHugePageSize, false},
      {0, 2 * kHugePageSize, true},
      {1, 2 * kHugePageSize, false},
      {1, 2 * kHugePageSize + 5, true},
      {kPage, 3 * kHugePageSize - kPage, false},
      {kPage - 16, 3 * kHugePageSize + 100, true},
      {kHugePageSize / 2, 2 * kHugePageSize, false},
      {kHugePageSize - 1, 4 * kHugePageSize + 1, true},
      {0, 2 * kHugePageSize - 1, false},  // too small: nothing asked
      {3, kHugePageSize, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + ", size " + std::to_string(c.size) +
                 (c.filled_before ? ", filled" : ", untouched"));
    const AlignedBlock block(c.offset + c.size + kHugePageSize);
    char* const room = block.data() + c.offset;
    if (c.filled_before) {
      for (std::size_t i = 0; i < c.size; ++i) room[i] = Pattern(i, 0);
    }
    AskForHugePages(room, c.size);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < c.size; ++i) changed += room[i] != (c.filled_before ? Pattern(i, 0) : '\0');
    EXPECT_EQ(changed, 0u);
    for (std::size_t i = 0; i < c.size; ++i) room[i] = Pattern(i, 1);
    std::size_t lost = 0;
    for (std::size_t i = 0; i < c.size; ++i) lost += room[i] != Pattern(i, 1);
    EXPECT_EQ(lost, 0u);
  }
}

// A buffer asked for its room in huge pages keeps what it holds, whether the
// room comes with the first block or after it grew.
TEST(HugePages, BufferKeepsItsBytesAsItGrowsInHugePages) {
  kaimoji_cli::ByteBuffer buffer;
  std::string expected;
  for (const std::size_t extra : {std::size_t{100}, 3 * kHugePageSize, 9 * kHugePageSize + 7}) {
    const std::size_t start = buffer.size();
    char* const room = buffer.ReserveInHugePages(extra);
    ASSERT_GE(buffer.spare(), extra);
    for (std::size_t i = 0; i < extra; ++i) room[i] = Pattern(start + i, 2);
    buffer.Grow(extra);
    for (std::size_t i = 0; i < extra; ++i) expected += Pattern(start + i, 2);
    ASSERT_EQ(buffer.size(), expected.size());
    EXPECT_TRUE(buffer.view() == expected);
  }
}

}  // namespace
