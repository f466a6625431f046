// The viewer chain: the window system knows the first viewer; every viewer
// passes notifications on to its next one.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"
#include "tests/support/viewer_chain.h"

namespace testing_platform {
namespace {

using win::MessageRecord;
// Names the last field of a MessageRecord: true for a message that went through the queue.
constexpr bool posted = true;

// The chain: viewers[0] -> viewers[1] -> viewers[2], another program's each.
class ViewerChain : public test_support::ViewerChain {
 protected:
  // Gives each test a running chain of three. A test that needs an untouched chain later calls
  // Start again.
  void SetUp() override { Start(IdleProgram, 3); }
  // Asks for both chain messages together, so a test that expects only draw messages also fails on
  // a stray WM_CHANGECBCHAIN.
  std::vector<MessageRecord> ChainMessages() const { return Received({WM_DRAWCLIPBOARD, WM_CHANGECBCHAIN}); }
};

TEST(ViewerChainJoin, ReturnsThePreviousFirstViewerAndPostsOneNotification) {
  headless::Driver driver;
  driver.Start(IdleProgram);
  // Starts as a non-null dummy, so the null expected below must have been returned by
  // SetClipboardViewer.
  HWND previous = reinterpret_cast<HWND>(1);
  HWND viewer = nullptr;
  std::size_t postedDuringJoin = 0;
  driver.Do([&] {
    viewer = win::CreateWindowFrom(std::make_unique<win::Window>());
    previous = SetClipboardViewer(viewer);
    // Read in the same Do as the join, so the count belongs to the joining call and not to later
    // traffic.
    postedDuringJoin = win::PostedCount();
  });
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(postedDuringJoin, 1u);
  EXPECT_EQ(driver.MessagesTo(viewer, {WM_DRAWCLIPBOARD}), (std::vector<MessageRecord>{{viewer, WM_DRAWCLIPBOARD, 0, 0, posted}}));
  HWND second = driver.JoinViewerChain();
  EXPECT_EQ(GetClipboardViewer(), second);
}

// The lists are compared in full, so order matters: the first viewer hears first and hands the
// message on. Bitmap data is announced like text, and it replaces the text, so CF_TEXT is no
// longer available.
TEST_F(ViewerChain, AChangeGoesToTheFirstViewerAndIsPassedOn) {
  driver->PutClipboardText("x");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(viewers[0]), Draw(viewers[1]), Draw(viewers[2])}));
  driver->ClearRecords();
  driver->PutClipboardData(CF_BITMAP, "pixels");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(viewers[0]), Draw(viewers[1]), Draw(viewers[2])}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// With leaving = 1 the window after it is viewers[2]. The notice goes to viewers[0], which relinks
// and does not pass it on, so the next change reaches 0 and then 2. With leaving = 2 the notice
// travels through 0 to 1, and the window after it is null.
TEST_F(ViewerChain, ViewersThatLeave) {
  struct Case {
    const char* name;
    int leaving;  // in chain order
    std::vector<int> noticeGoesTo;
    std::vector<int> changesReach;
  };
  const std::vector<Case> cases{
      {"the first viewer: nobody is told", 0, {}, {1, 2}},
      {"one in the middle: the first relinks", 1, {0}, {0, 2}},
      {"the last one: passed on to its predecessor", 2, {0, 1}, {0, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case removes a viewer, so the chain is built anew. The handles are read from viewers
    // after this call, since those of the earlier chain no longer apply.
    Start(IdleProgram, 3);
    const HWND leaving = viewers[test.leaving];
    const HWND after = test.leaving == 2 ? nullptr : viewers[test.leaving + 1];

    driver->LeaveViewerChain(leaving);
    std::vector<MessageRecord> notices;
    for (int to : test.noticeGoesTo) notices.push_back(Change(viewers[to], leaving, after));
    EXPECT_EQ(Received({WM_CHANGECBCHAIN}), notices);

    // Drops the leaving notices and anything else recorded so far, so the second check sees only
    // what the new text causes.
    driver->ClearRecords();
    driver->PutClipboardText("y");
    std::vector<MessageRecord> reached;
    for (int to : test.changesReach) reached.push_back(Draw(viewers[to]));
    EXPECT_EQ(Received({WM_DRAWCLIPBOARD}), reached);
  }
}

// Nobody told viewers[0] to relink, so it passes the message to a window that is gone. viewers[2]
// still exists but can no longer be reached.
TEST_F(ViewerChain, AViewerDestroyedWithoutLeavingEndsTheNotifications) {
  driver->DestroyWindow(viewers[1]);
  driver->PutClipboardText("x");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(viewers[0])}));
}

// The system forgets a destroyed first viewer without moving the second one up. A viewer that
// joins afterwards finds no predecessor and is alone in its chain, so the old members stay silent.
TEST_F(ViewerChain, AFirstViewerDestroyedWithoutLeavingIsForgotten) {
  driver->DestroyWindow(viewers[0]);
  EXPECT_EQ(GetClipboardViewer(), nullptr);
  driver->PutClipboardText("x");
  EXPECT_TRUE(ChainMessages().empty());
  HWND d = driver->JoinViewerChain();
  driver->ClearRecords();
  driver->PutClipboardText("y");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(d)}));
}

// Joining from a dialog must not disturb its start: the notification is handled after "init", and
// the edit box still receives the initial focus.
TEST(ViewerChainDialog, JoiningNotificationArrivesAfterInitAndKeepsTheFocus) {
  win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
  TestDialog dialog;
  // A value the test does not expect, so reading 0 later proves that onInit ran and found no
  // focused control.
  int focusAtInit = -1;
  headless::Driver driver;
  driver.PutClipboardText("already there");
  dialog.joinsViewerChain = true;
  dialog.onInit = [&] { focusAtInit = GetDlgCtrlID(GetFocus()); };
  driver.Start([&] { return dialog.DoModal(); });
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "drawclipboard"}));
  EXPECT_EQ(focusAtInit, 0) << "the focus is set after OnInitDialog returns";
  EXPECT_EQ(driver.FocusId(), kEdit);
  EXPECT_EQ(dialog.nextViewer, nullptr);
}

}  // namespace
}  // namespace testing_platform
