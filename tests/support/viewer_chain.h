// The clipboard-viewer chain on the headless front end, for the model's
// tests and the app's: a program started with viewers of other programs in
// the chain, and what the windows received.
//
//   Start(KaimojiMain, 2);              // the chain: the dialog, viewers[0], viewers[1]
//   driver->LeaveViewerChain(viewers[0]);
//   EXPECT_EQ(driver->MessagesTo(viewers[1], {WM_CHANGECBCHAIN}), (std::vector{Change(...)}));
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/headless/Driver.h"
#include "platform/model/Handles.h"

namespace test_support {

class ViewerChain : public ::testing::Test {
 protected:
  // Joins `count` viewers of other programs, then starts `program` on a fresh
  // driver (the one before, if any, ends first), and clears the records. The
  // viewers are in chain order: viewers[0] is the first of them, right after
  // the program's own viewer if it joins one.
  void Start(std::function<int()> program, int count);

  // The messages of the kinds listed that any window received, in order.
  std::vector<win::MessageRecord> Received(std::initializer_list<UINT> only) const;

  static win::MessageRecord Draw(HWND to, bool posted = false) { return {to, WM_DRAWCLIPBOARD, 0, 0, posted}; }
  static win::MessageRecord Change(HWND to, HWND removed, HWND next) {
    return {to, WM_CHANGECBCHAIN, HwndToWParam(removed), HwndToLParam(next), false};
  }

  std::optional<headless::Driver> driver;
  std::vector<HWND> viewers;
};

}  // namespace test_support
