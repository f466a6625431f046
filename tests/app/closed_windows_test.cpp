// The windows of closed boxes are freed: a long session that opens the About
// box again and again holds no more window records than it did at the start,
// and the handles of the closed windows stay dead (never given out again).
#include <set>
#include <vector>

#include "platform/model/Window.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

TEST_F(AppTest, TheAboutBoxOpenedAndClosedManyTimesLeavesNoWindowBehind) {
  const std::size_t atStart = win::WindowRecordCount();
  std::set<HWND> closed;
  for (int opening = 1; opening <= 200; ++opening) {
    ASSERT_TRUE(driver.Click(IDC_ABOUT)) << opening;
    const HWND about = driver.TopDialog();
    ASSERT_NE(about, dialog);
    EXPECT_TRUE(closed.insert(about).second) << "handle given out twice";
    ASSERT_TRUE(driver.Press(opening % 2 ? VK_RETURN : VK_ESCAPE));
    ASSERT_EQ(driver.TopDialog(), dialog);
  }
  EXPECT_EQ(win::WindowRecordCount(), atStart);
  for (HWND hwnd : closed) EXPECT_FALSE(IsWindow(hwnd));
  // The main dialog works on as before.
  ASSERT_TRUE(driver.Click(IDC_ABOUT));
  EXPECT_NE(driver.TopDialog(), dialog);
  ASSERT_TRUE(driver.Press(VK_ESCAPE));
}

}  // namespace
}  // namespace app_test
