// The dialog manager's keys and focus rules.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// The driver is declared after the dialog and so is destroyed first, while the dialog its program
// runs still exists.
class DialogKeys : public ::testing::Test {
 protected:
  void SetUp() override { win::RegisterDialogTemplate(kTestTemplate, &TestTemplate()); }
  // Not part of SetUp, because some tests must set onInit or initResult before the dialog opens.
  void Start() {
    driver.Start([this] { return dialog.DoModal(); });
  }
  void FocusOn(int id) {
    driver.Do([this, id] { win::FocusDialogControl(GetDlgItem(dialog.m_hWnd, id)); });
  }

  TestDialog dialog;
  headless::Driver driver;
};

// The disabled first button is passed over. The text is set during initialisation, before the
// focus arrives, so all 9 characters of "some text" end up selected.
TEST_F(DialogKeys, InitialFocusIsTheFirstEnabledTabStopAndItsTextIsSelected) {
  dialog.onInit = [this] { SetWindowText(GetDlgItem(dialog.m_hWnd, kEdit), "some text"); };
  Start();
  EXPECT_EQ(driver.FocusId(), kEdit) << "button 10 is disabled";
  auto* edit = dynamic_cast<win::EditControl*>(win::FindWindow(driver.Item(kEdit)));
  EXPECT_EQ(edit->selectionEnd - edit->selectionStart, 9u);
}

// A FALSE from OnInitDialog means the dialog has dealt with the focus itself. This one has not, so
// no control has it and FocusId gives 0.
TEST_F(DialogKeys, NoFocusIsSetWhenOnInitDialogReturnsFalse) {
  dialog.initResult = FALSE;
  Start();
  EXPECT_EQ(driver.FocusId(), 0);
}

// Each case ends its dialog, so each needs a new one with its own driver. The exit code and the
// last log entry are both checked: the result must come by way of the named handler.
TEST_F(DialogKeys, EndTheDialog) {
  struct Case {
    const char* name;
    std::function<bool(headless::Driver&)> act;
    int result;
    const char* handler;
  };
  const std::vector<Case> cases{
      {"Enter in the edit box, no default button", [](auto& d) { return d.Press(VK_RETURN); }, IDOK, "OnOK"},
      {"Esc", [](auto& d) { return d.Press(VK_ESCAPE); }, IDCANCEL, "OnCancel"},
      {"Close", [](auto& d) { return d.Close(); }, IDCANCEL, "OnCancel"},
      {"Alt+F4", [](auto& d) { return d.Press(VK_F4, MOD_ALT); }, IDCANCEL, "OnCancel"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TestDialog running;
    headless::Driver fresh;
    fresh.Start([&] { return running.DoModal(); });
    EXPECT_TRUE(test.act(fresh));
    EXPECT_TRUE(fresh.Ended());
    EXPECT_EQ(fresh.ExitCode(), test.result);
    EXPECT_EQ(running.log.back(), test.handler);
  }
}

// The focused button takes Enter for itself. OnOK is not reached, so the dialog keeps running.
TEST_F(DialogKeys, EnterPressesThePushButtonThatHasTheFocus) {
  Start();
  FocusOn(kSecond);
  EXPECT_TRUE(driver.Press(VK_RETURN));
  EXPECT_EQ(dialog.log.back(), "second ends");
  EXPECT_FALSE(driver.Ended());
}

// The focus is in the edit box, so Enter goes to the default button instead of ending the dialog
// with IDOK.
TEST_F(DialogKeys, EnterPressesTheDefaultPushButton) {
  win::DialogTemplate withDefault = TestTemplate();
  withDefault.controls[2].style |= BS_DEFPUSHBUTTON;
  // The changed copy gets an id of its own, which leaves the shared template without a default
  // button for the other tests.
  win::RegisterDialogTemplate(kTestTemplate + 1, &withDefault);
  TestDialog defaulted(nullptr, kTestTemplate + 1);
  driver.Start([&] { return defaulted.DoModal(); });
  EXPECT_EQ(driver.FocusId(), kEdit);
  driver.Press(VK_RETURN);
  EXPECT_EQ(defaulted.log.back(), "second ends");
  EXPECT_FALSE(driver.Ended());
  // The driver belongs to the fixture and outlives this local dialog, whose DoModal is still
  // running at this point.
  driver.Stop();  // before `defaulted` goes
}

// A mnemonic both presses the button and moves the focus to it. PressAlt gives false for a
// disabled button as well as for a letter that no button has; once enabled, the first button
// responds.
TEST_F(DialogKeys, AltAndAMnemonicPressesAnEnabledButton) {
  Start();
  EXPECT_TRUE(driver.PressAlt('s'));
  EXPECT_EQ(dialog.log.back(), "second ends");
  EXPECT_EQ(driver.FocusId(), kSecond);
  EXPECT_FALSE(driver.PressAlt('d')) << "button 13 is disabled";
  EXPECT_FALSE(driver.PressAlt('f')) << "button 10 is disabled";
  EXPECT_FALSE(driver.PressAlt('x'));
  driver.Do([this] { EnableWindow(GetDlgItem(dialog.m_hWnd, kFirst), TRUE); });
  EXPECT_TRUE(driver.PressAlt('F'));
  EXPECT_EQ(dialog.log.back(), "first ends");
}

// Only the edit box and the second button are enabled tab stops, so the walk alternates between
// them and wraps at both ends. It starts at the edit box going forward and at the second button
// going back.
TEST_F(DialogKeys, TabWalksTheEnabledTabStopsInTemplateOrder) {
  Start();
  std::vector<int> forward, backward;
  for (int i = 0; i < 3; ++i) {
    driver.Press(VK_TAB);
    forward.push_back(driver.FocusId());
  }
  for (int i = 0; i < 3; ++i) {
    driver.Press(VK_TAB, MOD_SHIFT);
    backward.push_back(driver.FocusId());
  }
  EXPECT_EQ(forward, (std::vector<int>{kSecond, kEdit, kSecond}));
  EXPECT_EQ(backward, (std::vector<int>{kEdit, kSecond, kEdit}));
}

// Disabling the focused button takes the focus away without giving it to another control. Enter
// then finds no button to press and falls back to IDOK.
TEST_F(DialogKeys, ADisabledButtonCannotBeClickedNorKeepTheFocus) {
  Start();
  EXPECT_FALSE(driver.Click(kDisabled));
  EXPECT_TRUE(driver.Click(kSecond));
  EXPECT_EQ(driver.FocusId(), kSecond);
  driver.Do([this] { EnableWindow(GetDlgItem(dialog.m_hWnd, kSecond), FALSE); });
  EXPECT_EQ(driver.FocusId(), 0);
  EXPECT_FALSE(driver.Click(kSecond));
  driver.Press(VK_RETURN);
  EXPECT_EQ(driver.ExitCode(), IDOK) << "Enter without a focus gives IDOK";
}

TEST_F(DialogKeys, MinimiseAndRestore) {
  Start();
  EXPECT_TRUE(driver.Minimize());
  EXPECT_TRUE(IsIconic(dialog.m_hWnd));
  // The window is already minimised, so a second request is refused.
  EXPECT_FALSE(driver.Minimize());
  EXPECT_TRUE(driver.Restore());
  EXPECT_FALSE(IsIconic(dialog.m_hWnd));
  EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
}

}  // namespace
}  // namespace testing_platform
