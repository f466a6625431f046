// CenterWindow: centred by integer halves, kept on the screen, and never
// above or left of it.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// Half the window is taken from half the screen on each axis, and a negative result becomes 0. For
// 470x306 on 400x300 that is 200 - 235 = -35 and 150 - 153 = -3, hence {0, 0}.
TEST(CenterWindow, OnTheScreen) {
  struct Case {
    SIZE screen;
    SIZE window;
    POINT expected;
  };
  const std::vector<Case> cases{
      {{640, 480}, {200, 160}, {220, 160}},
      {{641, 481}, {201, 161}, {220, 160}},   // 320 - 100, 240 - 80
      {{640, 480}, {641, 100}, {0, 190}},     // wider than the screen
      {{400, 300}, {470, 306}, {0, 0}},       // the main dialog on a small screen
      {{640, 480}, {640, 480}, {0, 0}},
  };
  win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.screen.cx) + "x" + std::to_string(test.screen.cy));
    TestDialog dialog;
    headless::Driver driver(test.screen);
    driver.Start([&] { return dialog.DoModal(); });
    driver.Do([&] {
      // Gives the window its test size and an origin that no case expects, so a CenterWindow that
      // did nothing would fail.
      dialog.MoveWindow(33, 44, test.window.cx, test.window.cy);
      dialog.CenterWindow();
    });
    RECT rect{};
    GetWindowRect(dialog.m_hWnd, &rect);
    EXPECT_EQ((POINT{rect.left, rect.top}), test.expected);
    EXPECT_EQ((SIZE{Width(rect), Height(rect)}), test.window);
  }
}

// The box is 200x160. Over the moved owner it would start at 500 + 150 - 100 = 550 and 400 + 100 -
// 80 = 420 and run past both edges, so it is pulled back to 640 - 200 = 440 and 480 - 160 = 320.
TEST(CenterWindow, OverTheOwnerWithinTheScreen) {
  win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
  TestDialog owner;
  TestDialog box(&owner);
  std::vector<RECT> placed;
  headless::Driver driver({640, 480});
  owner.onSecond = [&] { box.DoModal(); };
  box.onInit = [&] {
    box.CenterWindow(&owner);
    RECT rect{};
    box.GetWindowRect(&rect);
    placed.push_back(rect);
  };
  driver.Start([&] { return owner.DoModal(); });
  driver.Do([&] { owner.MoveWindow(100, 50, 300, 200); });
  driver.Click(kSecond);
  // Closes the box, which blocks its owner while open. Only then can the owner's button open it a
  // second time.
  driver.Press(VK_ESCAPE);
  driver.Do([&] { owner.MoveWindow(500, 400, 300, 200); });
  driver.Click(kSecond);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0], (RECT{150, 70, 350, 230}));  // 100 + 150 - 100, 50 + 100 - 80
  EXPECT_EQ(placed[1], (RECT{440, 320, 640, 480}));  // pushed back onto the screen
}

}  // namespace
}  // namespace testing_platform
