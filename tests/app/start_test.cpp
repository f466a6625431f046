// Start-up and the ways the program ends.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/CTheApp.h"
#include "resources/resources.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

using headless::Driver;

TEST_F(AppTest, OpensCentredWithOnlyAboutAndQuitEnabledAndTheFocusInTheEditBox) {
  // The expected corner is (640 - 470) / 2 = 85 and (480 - 306) / 2 = 87.
  RECT rect{};
  GetWindowRect(dialog, &rect);
  // 235 x 153 dialog units are 470 x 306 pixels, centred on 640 x 480.
  EXPECT_EQ(rect, (RECT{85, 87, 555, 393}));
  EXPECT_EQ(win::FindWindow(dialog)->text, "Kaimoji for Windows");

  const struct {
    int id;
    bool enabled;
  } buttons[] = {{IDC_PASTE, false}, {IDC_COPY, false}, {IDC_CONV, false},
                 {IDC_SAVE, false},  {IDC_ABOUT, true},  {IDC_QUIT, true}};
  for (const auto& button : buttons) EXPECT_EQ(driver.Enabled(button.id), button.enabled) << button.id;
  EXPECT_EQ(driver.FocusId(), IDC_EDIT1);
  EXPECT_EQ(GetClipboardViewer(), dialog);
}

// Centring would put the corner at (400 - 470) / 2 = -35 and (300 - 306) / 2 = -3, so both
// coordinates have to be held at 0. The test makes its own Driver because the screen size is given
// before the start.
TEST(Start, OnAScreenSmallerThanTheWindowItsTopLeftLiesAtTheOrigin) {
  Driver driver(SIZE{400, 300});
  driver.Start(KaimojiMain);
  RECT rect{};
  GetWindowRect(driver.TopDialog(), &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 470, 306}));
}

TEST(Start, TextAlreadyOnTheClipboardEnablesConvert) {
  Driver driver;
  // The text is there before the program runs, so no later change of the clipboard can be what
  // enables the button.
  driver.PutClipboardText("a=1");
  driver.Start(KaimojiMain);
  EXPECT_TRUE(driver.Enabled(IDC_PASTE));
}

// Every way of ending the dialog ends the program with status 0, and the
// viewer that followed it in the chain still hears of clipboard changes.
TEST(End, QuitEnterEscCloseAndAltF4EndTheProgramWithStatus0) {
  const struct {
    const char* way;
    std::function<bool(Driver&)> end;
  } ways[] = {
      {"Quit", [](Driver& d) { return d.Click(IDC_QUIT); }},
      {"Enter in the edit box", [](Driver& d) { return d.Press(VK_RETURN); }},
      {"Esc", [](Driver& d) { return d.Press(VK_ESCAPE); }},
      {"Close", [](Driver& d) { return d.Close(); }},
      {"Alt+F4", [](Driver& d) { return d.Press(VK_F4, MOD_ALT); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Each way ends its program, so each gets a new Driver.
    Driver driver;
    // The follower joins before the program starts. A new viewer goes to the head of the chain, so
    // the dialog stands in front of it and must take itself out when it ends.
    const HWND follower = driver.JoinViewerChain();
    driver.Start(KaimojiMain);
    ASSERT_EQ(driver.FocusId(), IDC_EDIT1);
    EXPECT_TRUE(way.end(driver));
    ASSERT_TRUE(driver.Ended());
    EXPECT_EQ(driver.ExitCode(), 0);

    // Joining the chain can itself send WM_DRAWCLIPBOARD, so old records are dropped before the
    // one change that is counted.
    driver.ClearRecords();
    EXPECT_TRUE(win::SetClipboardFromOutside(CF_TEXT, "after the end"));
    EXPECT_EQ(driver.MessagesTo(follower, {WM_DRAWCLIPBOARD}).size(), 1u);
  }
}

TEST_F(AppTest, QuitTakesEffectOnlyAfterItsHandlerHasReturned) {
  ASSERT_TRUE(driver.Click(IDC_QUIT));
  const win::MessageRecord posted{dialog, WM_COMMAND, IDOK, 0, true};
  const auto commands = driver.MessagesTo(dialog, {WM_COMMAND});
  // The click sends a WM_COMMAND of its own, so the IDOK one is searched for among all of them.
  EXPECT_NE(std::find(commands.begin(), commands.end(), posted), commands.end());
  EXPECT_TRUE(driver.Ended());
}

TEST_F(AppTest, MinimisedItShowsIcon2AtTheTopLeftAndRestoredItDrawsNone) {
  ASSERT_TRUE(driver.Minimize());
  const headless::IconDrawRecord icon{dialog, IDI_KAIMOJI, 0, 0};
  // Comparing with a vector of one also checks that the icon is drawn only once.
  EXPECT_EQ(driver.IconDraws(), std::vector{icon});
  driver.ClearRecords();
  ASSERT_TRUE(driver.Restore());
  EXPECT_TRUE(driver.IconDraws().empty());
  EXPECT_FALSE(IsIconic(dialog));
}

TEST(Start, WithoutIcon2TheMinimisedWindowDrawsNothing) {
  Driver driver;
  driver.Start([] {
    // Clears what was registered before, then registers everything the program needs except its
    // icon.
    win::ResetResources();
    resources::RegisterDialogTemplates();
    resources::RegisterStringTable();
    resources::RegisterHelpText();
    return AfxWinMain();
  });
  ASSERT_TRUE(driver.Minimize());
  EXPECT_TRUE(driver.IconDraws().empty());
  EXPECT_TRUE(driver.Close());
  EXPECT_TRUE(driver.Ended());
}

// Running out of memory outside the guarded copies (here for the name of a
// dropped file) stops the handler: the framework says so and the dialog runs
// on, the drop released.
TEST_F(AppTest, AnUncaughtFailureInAHandlerGivesTheFrameworksBoxAndTheDialogRunsOn) {
  win::FailAllocation(1);
  // The path need not exist: the allocation for the name fails before a file could be opened, so
  // no "Could not open file" box comes up.
  ASSERT_TRUE(driver.Drop({"/no/such/file"}));
  EXPECT_EQ(Box().text, InternalFailureText());
  EXPECT_EQ(Box().caption, "KAIMOJI");
  EXPECT_EQ(Box().type, MB_ICONHAND);
  driver.Answer(IDOK);
  EXPECT_EQ(win::LiveDrops(), 0u);

  // A full decode after the box shows that the dialog still handles its messages.
  Decode("a=1");
  EXPECT_EQ(EditText(), "a:\r\n1\r\n\r\n");
}

}  // namespace
}  // namespace app_test
