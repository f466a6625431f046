// The multi-line edit control through the surface: selections by EM_SETSEL
// and EM_GETSEL, replacing, and the EN_CHANGE notices its parent receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/CEdit.h"
#include "tests/surface/harness.h"

namespace surface_test {
namespace {

constexpr int kEdit = 111;

class EditSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = CreateRecordingWindow();
    edit = CreateEditControl(parent, kEdit, 160, 80);
    ASSERT_NE(edit, nullptr);
  }
  void TearDown() override { Reset(); }

  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  std::string Text() {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  std::vector<Received> ChangeNotices() {
    std::vector<Received> notices;
    for (const Received& r : ReceivedMessages({WM_COMMAND})) {
      if (HIWORD(r.wParam) == EN_CHANGE) notices.push_back(r);
    }
    return notices;
  }
  Received Notice() const {
    return {parent, WM_COMMAND, MAKEWPARAM(kEdit, EN_CHANGE), reinterpret_cast<LPARAM>(edit)};
  }

  HWND parent = nullptr;
  HWND edit = nullptr;
};

// Positions of a ten-character text; start and end go in whole, as ints.
TEST_F(EditSequence, SetSelTakesStartAndEndWhole) {
  struct Case {
    const char* name;
    int start, end;
    DWORD selectedFrom, selectedTo;
  };
  const std::vector<Case> cases{
      {"all: 0 to -1", 0, -1, 0, 10},
      {"a middle part", 2, 5, 2, 5},
      {"the lower position starts", 5, 2, 2, 5},
      {"past the end is the end", 3, 70000, 3, 10},
      {"both past the end: an empty selection at the end", 0x7FFFFFFF, 0x7FFFFFFF, 10, 10},
      {"nothing: 0 to 0", 0, 0, 0, 0},
  };
  SetWindowText(edit, "0123456789");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(test.start), static_cast<LPARAM>(test.end));
    EXPECT_EQ(Selection(), std::make_pair(test.selectedFrom, test.selectedTo));
  }
}

TEST_F(EditSequence, AStartOfMinusOneLeavesNoSelection) {
  SetWindowText(edit, "0123456789");
  SendMessage(edit, EM_SETSEL, 2, 5);
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  const auto [start, end] = Selection();
  EXPECT_EQ(start, end);
}

// The framework's wrapper packs the same messages.
TEST_F(EditSequence, AppendingAtTheLengthAddsToTheEndWhateverTheSelection) {
  SetWindowText(edit, "name:\r\n");
  CEdit wrapper(edit);
  wrapper.SetSel(0, -1, TRUE);
  const int end = GetWindowTextLength(edit);
  wrapper.SetSel(end, end);
  wrapper.ReplaceSel("value\r\n\r\n");
  EXPECT_EQ(Text(), "name:\r\nvalue\r\n\r\n");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{16}, DWORD{16})) << "the caret follows the new text";
}

TEST_F(EditSequence, CopyPutsTheSelectionOnTheClipboardAsText) {
  SetWindowText(edit, "hello world");
  CEdit wrapper(edit);
  wrapper.SetSel(6, -1, TRUE);
  wrapper.Copy();
  ASSERT_TRUE(OpenClipboard(parent));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "world");
  GlobalUnlock(data);
  CloseClipboard();
}

// Where the two systems differ: a multi-line edit control of the real system
// sends no EN_CHANGE for WM_SETTEXT.
TEST_F(EditSequence, EveryReplacementNotifiesTheParent) {
  struct Case {
    const char* name;
    void (*change)(HWND edit);
    bool notifiesOnWin32;
  };
  const std::vector<Case> cases{
      {"EM_REPLACESEL", [](HWND e) { SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x")); }, true},
      {"WM_SETTEXT", [](HWND e) { SetWindowText(e, "abc"); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ClearReceived();
    test.change(edit);
    const bool notifies = RunningOn() == System::Model || test.notifiesOnWin32;
    EXPECT_EQ(ChangeNotices(), notifies ? std::vector<Received>{Notice()} : std::vector<Received>{});
  }
}

TEST_F(EditSequence, TextLengthsAreBytesOfTheCodePage) {
  SetWindowText(edit, "\x82\xA0\x82\xA2z");  // two double-byte characters and a letter
  EXPECT_EQ(GetWindowTextLength(edit), 5);
  char small[4];
  // The model cuts at the byte; the real system may stop before a character it would split.
  const int copied = GetWindowText(edit, small, sizeof small);
  if (RunningOn() == System::Model) {
    EXPECT_EQ(copied, 3);
  }
  EXPECT_LE(copied, 3);
  EXPECT_EQ(GetWindowText(edit, small, 0), 0);
}

}  // namespace
}  // namespace surface_test
