// The viewer chain: the window system knows the first viewer; every viewer
// passes notifications on to its next one.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/TestDialog.h"

namespace testing_platform {
namespace {

using win::MessageRecord;
// Names for the last field of a MessageRecord, so that an expected record shows whether the
// message came through the queue (true) or by a direct send (false).
constexpr bool sent = false;
constexpr bool posted = true;

// Each join puts the new viewer in front of the earlier ones, so c, which joined last, is the
// first to hear of a change and a is the last.
class ViewerChain : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.Start(IdleProgram);
    a = driver.JoinViewerChain();
    b = driver.JoinViewerChain();
    c = driver.JoinViewerChain();  // the chain: c -> b -> a
    // Joining already causes WM_DRAWCLIPBOARD messages. Without this clearing they would turn up
    // in the exact lists the tests compare.
    driver.ClearRecords();
  }
  // Keeps the recorded order and drops other traffic. The tests compare the whole vector, so an
  // extra, missing or reordered chain message fails as well.
  std::vector<MessageRecord> ChainMessages() {
    std::vector<MessageRecord> chain;
    for (const MessageRecord& record : driver.Messages()) {
      if (record.message == WM_DRAWCLIPBOARD || record.message == WM_CHANGECBCHAIN) chain.push_back(record);
    }
    return chain;
  }
  static MessageRecord Draw(HWND to, bool how = sent) { return {to, WM_DRAWCLIPBOARD, 0, 0, how}; }
  // For WM_CHANGECBCHAIN, wParam carries the window that leaves and lParam the one after it, which
  // is null when the last viewer leaves.
  static MessageRecord Change(HWND to, HWND removed, HWND next) {
    return {to, WM_CHANGECBCHAIN, HwndToWParam(removed), HwndToLParam(next), sent};
  }

  headless::Driver driver;
  HWND a = nullptr, b = nullptr, c = nullptr;
};

TEST(ViewerChainJoin, ReturnsThePreviousFirstViewerAndPostsOneNotification) {
  headless::Driver driver;
  driver.Start(IdleProgram);
  // Starts as a non-null dummy, so the null expected below can only come from SetClipboardViewer.
  HWND previous = reinterpret_cast<HWND>(1);
  HWND viewer = nullptr;
  std::size_t postedDuringJoin = 0;
  driver.Do([&] {
    viewer = win::CreateWindowFrom(std::make_unique<win::Window>());
    previous = SetClipboardViewer(viewer);
    // Counted in the same Do as the join, before the test goes on to look at what was delivered.
    postedDuringJoin = win::PostedCount();
  });
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(postedDuringJoin, 1u);
  EXPECT_EQ(driver.MessagesTo(viewer, {WM_DRAWCLIPBOARD}), (std::vector<MessageRecord>{{viewer, WM_DRAWCLIPBOARD, 0, 0, posted}}));
  HWND second = driver.JoinViewerChain();
  EXPECT_EQ(GetClipboardViewer(), second);
}

// The second half puts a bitmap on the clipboard: viewers hear of formats other than text too, and
// the new content replaces the old, so CF_TEXT is gone.
TEST_F(ViewerChain, AChangeGoesToTheFirstViewerAndIsPassedOn) {
  driver.PutClipboardText("x");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(c), Draw(b), Draw(a)}));
  driver.ClearRecords();
  driver.PutClipboardData(CF_BITMAP, "pixels");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(c), Draw(b), Draw(a)}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// The array is in joining order, the reverse of chain order. With leaving = 1, the window after it
// is chain[0]. The first viewer, chain[2], gets the notice and relinks to chain[0], so the next
// change reaches 2 and then 0.
TEST_F(ViewerChain, ViewersThatLeave) {
  struct Case {
    const char* name;
    int leaving;  // 0 = a, 1 = b, 2 = c
    std::vector<int> noticeGoesTo;
    std::vector<int> changesReach;
  };
  const std::vector<Case> cases{
      {"the first viewer: nobody is told", 2, {}, {1, 0}},
      {"one in the middle: the first relinks", 1, {2}, {2, 0}},
      {"the last one: passed on to its predecessor", 0, {2, 1}, {2, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Leaving alters the chain, so each case builds its own driver and three viewers.
    headless::Driver fresh;
    fresh.Start(IdleProgram);
    HWND chain[3];
    for (HWND& viewer : chain) viewer = fresh.JoinViewerChain();
    HWND after = test.leaving == 0 ? nullptr : chain[test.leaving - 1];
    fresh.ClearRecords();

    fresh.LeaveViewerChain(chain[test.leaving]);
    std::vector<MessageRecord> notices;
    for (int to : test.noticeGoesTo) notices.push_back(Change(chain[to], chain[test.leaving], after));
    std::vector<MessageRecord> seen;
    for (const MessageRecord& record : fresh.Messages()) {
      if (record.message == WM_CHANGECBCHAIN) seen.push_back(record);
    }
    EXPECT_EQ(seen, notices);

    fresh.ClearRecords();
    fresh.PutClipboardText("y");
    std::vector<MessageRecord> reached;
    for (int to : test.changesReach) reached.push_back(Draw(chain[to]));
    std::vector<MessageRecord> draws;
    for (const MessageRecord& record : fresh.Messages()) {
      if (record.message == WM_DRAWCLIPBOARD) draws.push_back(record);
    }
    EXPECT_EQ(draws, reached);
  }
}

// c still holds b's handle as its next viewer, because no WM_CHANGECBCHAIN told it to relink. What
// it passes on goes nowhere, and a is cut off although it still exists.
TEST_F(ViewerChain, AViewerDestroyedWithoutLeavingEndsTheNotifications) {
  driver.DestroyWindow(b);
  driver.PutClipboardText("x");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(c)}));
}

// Destroying the first viewer empties the system's entry, and b is not promoted. The later viewer
// d therefore starts a new chain of one, and b and a stay silent.
TEST_F(ViewerChain, AFirstViewerDestroyedWithoutLeavingIsForgotten) {
  driver.DestroyWindow(c);
  EXPECT_EQ(GetClipboardViewer(), nullptr);
  driver.PutClipboardText("x");
  EXPECT_TRUE(ChainMessages().empty());
  HWND d = driver.JoinViewerChain();
  driver.ClearRecords();
  driver.PutClipboardText("y");
  EXPECT_EQ(ChainMessages(), (std::vector<MessageRecord>{Draw(d)}));
}

// The text is on the clipboard before the dialog opens, yet the log shows "init" before
// "drawclipboard": the notification caused by joining waits until initialisation is over.
TEST(ViewerChainDialog, JoiningNotificationArrivesAfterInitAndKeepsTheFocus) {
  win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
  TestDialog dialog;
  // Neither a control id nor the expected 0, so the check also proves that onInit ran.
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
