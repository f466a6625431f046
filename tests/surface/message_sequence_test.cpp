// Sent messages run at once, posted ones when the loop dispatches them; the
// clipboard-viewer chain's messages carry whole handles.
#include <gtest/gtest.h>

#include <vector>

#include "tests/surface/harness.h"

namespace surface_test {
namespace {

constexpr UINT WM_TEST = WM_USER + 1;

class MessageSequence : public ::testing::Test {
 protected:
  void TearDown() override { Reset(); }
};

TEST_F(MessageSequence, SentRunsAtOncePostedWaitsForTheLoopInOrder) {
  HWND window = CreateRecordingWindow();
  ASSERT_TRUE(PostMessage(window, WM_TEST, 1, 0));
  ASSERT_TRUE(PostMessage(window, WM_TEST, 2, 0));
  SendMessage(window, WM_TEST, 3, 0);
  EXPECT_EQ(ReceivedMessages({WM_TEST}), (std::vector<Received>{{window, WM_TEST, 3, 0}}));
  DispatchPosted();
  EXPECT_EQ(ReceivedMessages({WM_TEST}),
            (std::vector<Received>{{window, WM_TEST, 3, 0}, {window, WM_TEST, 1, 0}, {window, WM_TEST, 2, 0}}));
}

TEST_F(MessageSequence, AHandleThatIsNoWindowTakesNoMessage) {
  HWND window = CreateRecordingWindow();
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(SendMessage(window, WM_TEST, 0, 0), 0);
  EXPECT_FALSE(PostMessage(window, WM_TEST, 0, 0));
}

TEST_F(MessageSequence, DestroyingAWindowSendsItWmDestroy) {
  HWND window = CreateRecordingWindow();
  ClearReceived();
  DestroyWindow(window);
  EXPECT_EQ(ReceivedMessages({WM_DESTROY}), (std::vector<Received>{{window, WM_DESTROY, 0, 0}}));
}

// Two recording windows join the chain (after whatever viewer the system
// had) and leave it again. Recording windows pass nothing on.
TEST_F(MessageSequence, TheViewerChainTellsTheFirstViewerWithWholeHandles) {
  HWND first = CreateRecordingWindow();
  HWND second = CreateRecordingWindow();
  const HWND before = SetClipboardViewer(first);
  EXPECT_EQ(SetClipboardViewer(second), first) << "the new viewer's next one";
  EXPECT_EQ(GetClipboardViewer(), second);
  // The model posts the joining notice, the real system may send it at once.
  DispatchPosted();
  EXPECT_EQ(ReceivedMessages({WM_DRAWCLIPBOARD}),
            (std::vector<Received>{{first, WM_DRAWCLIPBOARD, 0, 0}, {second, WM_DRAWCLIPBOARD, 0, 0}}));

  ClearReceived();
  ASSERT_TRUE(OpenClipboard(first));
  EmptyClipboard();
  CloseClipboard();
  DispatchPosted();
  EXPECT_EQ(ReceivedMessages({WM_DRAWCLIPBOARD}), (std::vector<Received>{{second, WM_DRAWCLIPBOARD, 0, 0}}))
      << "a change goes to the first viewer only; passing it on is each viewer's own work";

  ClearReceived();
  ChangeClipboardChain(first, before);
  EXPECT_EQ(ReceivedMessages({WM_CHANGECBCHAIN}),
            (std::vector<Received>{{second, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(first),
                                    reinterpret_cast<LPARAM>(before)}}));
  ChangeClipboardChain(second, before);
  EXPECT_EQ(GetClipboardViewer(), before);
}

}  // namespace
}  // namespace surface_test
