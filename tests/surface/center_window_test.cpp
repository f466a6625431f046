// CWnd::CenterWindow on either system: over a reference window or the
// screen, kept on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/CWnd.h"
#include "tests/surface/harness.h"

namespace surface_test {
namespace {

class CenterWindow : public ::testing::Test {
 protected:
  void TearDown() override { Reset(); }
  static RECT RectOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
  }
};

// Each row gets two new windows, so no position carries over from the row before.
TEST_F(CenterWindow, OverTheReferenceWithinTheScreen) {
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* name;
    bool overReference;
    RECT reference;
    POINT expected;  // the window's new top-left corner, for a 200 x 100 window
  };
  // The new corner lies 100 left of and 50 above the reference's centre. {10, 10, 110, 60} has its
  // centre at (60, 35), which gives (-40, -15) and is raised to (0, 0). The bottom right one gives
  // (sw - 125, sh - 75), pulled back until the window's edges meet the screen's.
  const std::vector<Case> cases{
      {"the screen", false, {}, {sw / 2 - 100, sh / 2 - 50}},
      {"a reference in the middle", true, {sw / 2 - 50, sh / 2 - 25, sw / 2 + 50, sh / 2 + 25},
       {sw / 2 - 100, sh / 2 - 50}},
      {"a reference at the top left: moved onto the screen", true, {10, 10, 110, 60}, {0, 0}},
      {"a reference at the bottom right: moved onto the screen", true, {sw - 50, sh - 50, sw, sh}, {sw - 200, sh - 100}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND window = CreateRecordingWindow();
    HWND reference = CreateRecordingWindow();
    MoveWindow(window, 5, 5, 200, 100, TRUE);
    const RECT& r = test.reference;
    // MoveWindow takes a width and height where the table holds right and bottom edges. The screen
    // row leaves this window empty, and it isn't passed on below.
    MoveWindow(reference, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    CWnd::FromHandle(window)->CenterWindow(test.overReference ? CWnd::FromHandle(reference) : nullptr);
    const RECT moved = RectOf(window);
    EXPECT_EQ(moved.left, test.expected.x);
    EXPECT_EQ(moved.top, test.expected.y);
    EXPECT_EQ(moved.right - moved.left, 200) << "the size stays";
    EXPECT_EQ(moved.bottom - moved.top, 100);
    DestroyWindow(window);
    DestroyWindow(reference);
  }
}

}  // namespace
}  // namespace surface_test
