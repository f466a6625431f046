// Global blocks: zero-filled, found again from a locked pointer, and the
// clipboard's once given to it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/Driver.h"
#include "platform/model/WindowSystem.h"

namespace {

TEST(GlobalHeap, BlocksAreZeroFilledAndFoundFromTheirPointer) {
  headless::Driver driver;
  HGLOBAL block = GlobalAlloc(GHND, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 100u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0);
  // The lookup accepts a pointer anywhere inside the block: offset 99 is its last byte, while
  // offset 100 is one past the end and belongs to no part of it.
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_EQ(GlobalHandle(bytes + 99), block);
  EXPECT_NE(GlobalHandle(bytes + 100), block);
  // FALSE is the normal answer here: it says that the lock count has come back to zero after one
  // lock and one unlock.
  EXPECT_FALSE(GlobalUnlock(GlobalHandle(bytes)));
  // GlobalFree answers null on success and the handle itself on failure, which is how the second
  // call reports a block already gone.
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block) << "freed twice";
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(win::LiveBlocks(), 0u);
}

TEST(GlobalHeap, TheClipboardKeepsItsBlocks) {
  headless::Driver driver;
  HGLOBAL block = GlobalAlloc(GHND, 4);
  // Four bytes, so the terminating null is copied along with the text.
  std::memcpy(GlobalLock(block), "abc", 4);
  GlobalUnlock(block);
  HWND one = win::CreateWindowFrom(std::make_unique<win::Window>());
  HWND other = win::CreateWindowFrom(std::make_unique<win::Window>());
  ASSERT_TRUE(OpenClipboard(one));
  EXPECT_FALSE(OpenClipboard(other)) << "one opener at a time";
  EXPECT_FALSE(win::SetClipboardFromOutside(CF_TEXT, "x"));
  // Emptying comes before setting the data, because it makes the window that opened the clipboard
  // its owner.
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), one);
  // The block handed over no longer counts as the program's, and the program can no longer free
  // it: GlobalFree gives the handle back as a failure.
  EXPECT_EQ(win::LiveBlocks(), 0u);
  EXPECT_EQ(GlobalFree(block), block);

  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL data = GetClipboardData(CF_TEXT);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "abc");
  GlobalUnlock(data);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "only while open";

  // A copy made outside replaces the whole content, so the text set earlier is no longer
  // available.
  EXPECT_TRUE(win::SetClipboardFromOutside(CF_BITMAP, "pixels"));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(win::ClipboardBytes(CF_BITMAP), "pixels");

  // A default string_view has a null pointer and length 0. The format must still be present, with
  // no bytes in it.
  EXPECT_TRUE(win::SetClipboardFromOutside(CF_TEXT, std::string_view{})) << "an empty text, with no pointer";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(win::ClipboardBytes(CF_TEXT), "");
}

}  // namespace
