// Dropped files: full names as raw bytes, posted to a window that takes drops.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// Drops are accepted from onInit because DragAcceptFiles needs a window, which does not exist
// before the dialog starts.
class Drops : public ::testing::Test {
 protected:
  void SetUp() override {
    win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
    dialog.onInit = [this] { dialog.DragAcceptFiles(TRUE); };
  }
  TestDialog dialog;
  headless::Driver driver;
};

// The long name has 5 + 300 = 305 bytes. A 256-byte buffer holds 255 of them and the terminator,
// so the copy is cut there, while a null buffer reports the full 305. The name with the single
// byte E9 must arrive unconverted.
TEST_F(Drops, TheHandlerGetsEveryFullNameWhole) {
  const std::string longName = "/tmp/" + std::string(300, 'n');
  const std::string latin1 = "/tmp/caf\xE9.txt";
  UINT count = 0, longLength = 0, cut = 0;
  std::string first, second, cutName;
  bool postedAfterInit = false;
  dialog.onDrop = [&](HDROP drop) {
    postedAfterInit = dialog.log.front() == "init";
    // With this index DragQueryFile returns the number of files instead of copying a name.
    count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    char name[256];
    DragQueryFile(drop, 0, name, sizeof name);
    first = name;
    DragQueryFile(drop, 1, name, sizeof name);
    second = name;
    longLength = DragQueryFile(drop, 2, nullptr, 0);
    cut = DragQueryFile(drop, 2, name, sizeof name);
    cutName = name;
    // The handler owns the drop and must release it, which is what brings LiveDrops back to 0.
    DragFinish(drop);
  };
  driver.Start([&] { return dialog.DoModal(); });
  EXPECT_TRUE(driver.Drop({latin1, "/tmp/b", longName}));
  EXPECT_TRUE(postedAfterInit);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(first, latin1);
  EXPECT_EQ(second, "/tmp/b");
  EXPECT_EQ(longLength, 305u);
  EXPECT_EQ(cut, 255u);
  EXPECT_EQ(cutName, longName.substr(0, 255));
  EXPECT_EQ(win::LiveDrops(), 0u);
  ASSERT_EQ(driver.MessagesTo(dialog.m_hWnd, {WM_DROPFILES}).size(), 1u);
  EXPECT_TRUE(driver.MessagesTo(dialog.m_hWnd, {WM_DROPFILES})[0].posted);
}

// The same drop is refused before the window accepts files and again while a message box blocks
// it, then taken once the box is answered. No onDrop is set, so that one drop stays alive; the
// refused ones leave nothing behind.
TEST_F(Drops, AWindowThatTakesNoDropsOrIsBlockedGetsNone) {
  dialog.onInit = nullptr;
  driver.Start([&] { return dialog.DoModal(); });
  EXPECT_FALSE(driver.Drop({"/tmp/a"}));
  driver.Do([&] { dialog.DragAcceptFiles(TRUE); });
  dialog.onSecond = [&] { dialog.MessageBox("busy"); };
  driver.Click(kSecond);
  EXPECT_FALSE(driver.Drop({"/tmp/a"}));
  driver.Answer(IDOK);
  EXPECT_TRUE(driver.Drop({"/tmp/a"}));
  EXPECT_EQ(win::LiveDrops(), 1u) << "not released by the handler";
}

}  // namespace
}  // namespace testing_platform
