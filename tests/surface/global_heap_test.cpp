// Global blocks through the surface: zero-filled and found again from a
// locked pointer.
#include <gtest/gtest.h>

#include "platform/api/WinApi.h"

namespace {

TEST(GlobalBlocks, AreZeroFilledAndFoundFromTheirPointer) {
  HGLOBAL block = GlobalAlloc(GHND, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(GlobalSize(block), 100u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0);
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_FALSE(GlobalUnlock(GlobalHandle(bytes)));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace
