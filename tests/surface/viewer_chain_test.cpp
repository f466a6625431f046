// The clipboard-viewer chain with viewers that pass its messages on, as a
// well-behaved viewer does: the system tells the first viewer, each viewer
// its next one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/surface/harness.h"

namespace surface_test {
namespace {

// A viewer that keeps its next one and passes both chain messages on.
class Viewer {
 public:
  Viewer() {
    hwnd = CreateRecordingWindow([this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      result = 0;
      if (message == WM_DRAWCLIPBOARD) {
        if (next) SendMessage(next, WM_DRAWCLIPBOARD, 0, 0);
        return true;
      }
      if (message == WM_CHANGECBCHAIN) {
        if (reinterpret_cast<HWND>(wParam) == next) {
          next = reinterpret_cast<HWND>(lParam);
        } else if (next) {
          SendMessage(next, WM_CHANGECBCHAIN, wParam, lParam);
        }
        return true;
      }
      return false;
    });
  }
  void Join() {
    next = SetClipboardViewer(hwnd);
    joined = true;
  }
  void Leave() {
    if (joined) ChangeClipboardChain(hwnd, next);
    joined = false;
  }

  HWND hwnd = nullptr;
  HWND next = nullptr;
  bool joined = false;
};

class ViewerChain : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& viewer : viewers) {
      viewer = std::make_unique<Viewer>();
      viewer->Join();  // the chain: 2 -> 1 -> 0 -> whatever the system had
    }
    DispatchPosted();
    ClearReceived();
  }
  // The first viewer leaves first, so the chain is whole at every step.
  void TearDown() override {
    for (int i = 2; i >= 0; --i) viewers[i]->Leave();
    Reset();
  }
  void ChangeTheClipboard() {
    ASSERT_TRUE(OpenClipboard(viewers[0]->hwnd));
    EmptyClipboard();
    CloseClipboard();
    DispatchPosted();
  }
  Received Draw(int to) const { return {viewers[to]->hwnd, WM_DRAWCLIPBOARD, 0, 0}; }
  Received Change(int to, int leaving, HWND after) const {
    return {viewers[to]->hwnd, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(viewers[leaving]->hwnd),
            reinterpret_cast<LPARAM>(after)};
  }

  std::unique_ptr<Viewer> viewers[3];
};

TEST_F(ViewerChain, AChangeGoesToTheFirstViewerAndIsPassedOn) {
  ChangeTheClipboard();
  EXPECT_EQ(ReceivedMessages({WM_DRAWCLIPBOARD}), (std::vector<Received>{Draw(2), Draw(1), Draw(0)}));
}

TEST_F(ViewerChain, ViewersThatLeave) {
  struct Case {
    const char* name;
    int leaving;
    std::vector<int> noticeGoesTo;
    std::vector<int> changesReach;
  };
  // The first viewer's leaving: the model tells nobody; the real system may
  // tell the leaving viewer itself, which passes nothing on.
  const std::vector<Case> cases{
      {"the first viewer", 2, {}, {1, 0}},
      {"one in the middle: the first relinks", 1, {2}, {2, 0}},
      {"the last one: passed on to its predecessor", 0, {2, 1}, {2, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TearDown();
    SetUp();
    const HWND after = viewers[test.leaving]->next;
    viewers[test.leaving]->Leave();
    std::vector<Received> notices;
    for (int to : test.noticeGoesTo) notices.push_back(Change(to, test.leaving, after));
    std::vector<Received> seen;
    for (const Received& r : ReceivedMessages({WM_CHANGECBCHAIN})) {
      if (r.hwnd != viewers[test.leaving]->hwnd) seen.push_back(r);
    }
    EXPECT_EQ(seen, notices);

    ClearReceived();
    ChangeTheClipboard();
    std::vector<Received> reached;
    for (int to : test.changesReach) reached.push_back(Draw(to));
    EXPECT_EQ(ReceivedMessages({WM_DRAWCLIPBOARD}), reached);
  }
}

}  // namespace
}  // namespace surface_test
