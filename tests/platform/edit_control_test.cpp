// The multi-line edit control as the program uses it: appending after any
// selection, selecting without scrolling and scrolling the caret into view,
// suspended drawing, copying.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// Text and selection go in through window messages inside driver.Do, as a program would send them.
// Results are mostly read from the control object.
class EditControl : public ::testing::Test {
 protected:
  void SetUp() override {
    win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
    driver.Start([this] { return dialog.DoModal(); });
    edit = driver.Item(kEdit);
  }
  // Gives access to state such as the caret and the first visible line, for which these tests send
  // no message.
  win::EditControl& Control() { return *dynamic_cast<win::EditControl*>(win::FindWindow(edit)); }
  void SetText(const std::string& text) {
    driver.Do([&] { SetWindowText(edit, text.c_str()); });
  }
  // An end of -1 means the end of the text. A start of -1 removes the selection and leaves the
  // caret in place.
  void SetSel(int start, int end) {
    driver.Do([&] { SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end)); });
  }
  void ScrollCaret() {
    driver.Do([&] { SendMessage(edit, EM_SCROLLCARET, 0, 0); });
  }
  void ReplaceSel(const std::string& text) {
    driver.Do([&] { SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str())); });
  }
  // Counts from the start of the dialog, so a test has to compare with a count taken earlier.
  int Changes() { return static_cast<int>(std::count(dialog.log.begin(), dialog.log.end(), "change")); }

  TestDialog dialog;
  HWND edit = nullptr;
  headless::Driver driver;
};

// Positions past the end are cut to the length: 11 and -1 on 10 bytes both become 10, so "XY"
// lands there. With -1, -1 the caret stays at 5, the end of the earlier selection, and the text
// goes in the middle. The 70000-byte rows show that positions are not limited to 16 bits.
TEST_F(EditControl, AppendsAtTheEndWhateverTheSelection) {
  struct Case {
    const char* name;
    int length;
    int selectStart, selectEnd;  // the selection before
    int start, end;              // the EM_SETSEL before the replacement
    std::size_t landsAt;
  };
  const std::vector<Case> cases{
      {"everything selected, then the length", 10, 0, -1, 10, 10, 10},
      {"a middle selection, then past the end", 10, 2, 5, 0x7FFFFFFF, 0x7FFFFFFF, 10},
      {"a middle selection, then start past the end and end -1", 10, 2, 5, 11, -1, 10},
      {"a start of -1 keeps the caret where it was", 10, 2, 5, -1, -1, 5},
      {"a text of 70000 bytes, then the length", 70000, 3, 3, 70000, 70000, 70000},
      {"a text of 70000 bytes, 32767 is no end", 70000, 0, 0, 32767, 32767, 32767},
      {"the empty text", 0, 0, -1, 0, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::string text(static_cast<std::size_t>(test.length), 'a');
    SetText(text);
    SetSel(test.selectStart, test.selectEnd);
    SetSel(test.start, test.end);
    ReplaceSel("XY");
    std::string expected = text;
    expected.insert(test.landsAt, "XY");
    EXPECT_EQ(GetWindowTextLength(edit), test.length + 2);
    EXPECT_EQ(Control().text, expected);
    EXPECT_EQ(Control().caret, test.landsAt + 2);
  }
}

// Six bytes hold five characters and the terminator, so the call returns 5, while
// GetWindowTextLength still gives 100000. A buffer size of 0 copies nothing and returns 0.
TEST_F(EditControl, GetWindowTextCutsToTheBufferAndReportsTheTrueLength) {
  SetText(std::string(100000, 'b'));
  EXPECT_EQ(GetWindowTextLength(edit), 100000);
  char small[6];
  EXPECT_EQ(GetWindowText(edit, small, sizeof small), 5);
  EXPECT_STREQ(small, "bbbbb");
  EXPECT_EQ(GetWindowText(edit, small, 0), 0);
}

// The text is 100 lines of 6 bytes and ends with a break, so the caret at its end stands on an
// empty line with index 100. With 5 lines visible the view must begin at 100 - 5 + 1 = 96 to show
// it.
TEST_F(EditControl, SelectingLeavesTheViewAndScrollCaretShowsTheCaret) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line\r\n";
  SetText(lines);
  std::size_t visible = static_cast<std::size_t>(Height(Control().rect) / win::kEditLineHeight);
  ASSERT_EQ(visible, 5u);  // 40 dialog units = 80 pixels = 5 lines

  SetSel(0, -1);
  EXPECT_EQ(Control().firstVisibleLine, 0u);
  EXPECT_EQ(Control().selectionStart, 0u);
  EXPECT_EQ(Control().selectionEnd, lines.size());
  EXPECT_EQ(Control().caret, lines.size());

  ScrollCaret();
  EXPECT_EQ(Control().firstVisibleLine, 100 - visible + 1);
  SetSel(0, 0);
  // Moving the caret to the start has not moved the view; only the EM_SCROLLCARET that follows
  // does.
  EXPECT_EQ(Control().firstVisibleLine, 100 - visible + 1);
  ScrollCaret();
  EXPECT_EQ(Control().firstVisibleLine, 0u);

  DWORD start = 1, end = 1;
  SetSel(4, 2);
  driver.Do([&] { SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)); });
  EXPECT_EQ(start, 2u) << "the lower position starts the selection";
  EXPECT_EQ(end, 4u);
  EXPECT_EQ(Control().caret, 2u) << "the caret goes to the end position";

  // Scrolls to the end and selects everything again, so the replacement starts from a view that is
  // not at the top.
  SetSel(0, -1);
  ScrollCaret();
  SetSel(0, -1);
  ReplaceSel(std::string(lines.size(), 'x') + lines);  // the old lines now lie behind 600 bytes without a break
  EXPECT_EQ(Control().firstVisibleLine, 100 - visible + 1) << "replacing scrolls the caret into view";
}

// The four changes are one for setting the text, one for the replacement and one for each typed
// character. Each insertion moves the caret on, which is why "d", "e" and "f" stand in order
// before "abc".
TEST_F(EditControl, ReportsEveryChangeToTheParent) {
  int before = Changes();
  SetText("abc");
  ReplaceSel("d");
  driver.Do([&] { SetFocus(edit); });
  driver.Type("ef");
  EXPECT_EQ(Changes() - before, 4);
  EXPECT_EQ(Control().text, "defabc") << "setting the text puts the caret at its start";
  EXPECT_EQ(driver.MessagesTo(dialog.m_hWnd, {WM_COMMAND}).back().wParam, MAKEWPARAM(kEdit, EN_CHANGE));
}

// Each block is appended by selecting at the current length and replacing that empty selection.
// The length must be read again in every round because the text has grown. Resuming draws once,
// with the final text, instead of once for each block.
TEST_F(EditControl, SuspendedDrawingShowsNothingUntilResumedThenTheFinalText) {
  SetText("old");
  driver.ClearRecords();
  std::vector<std::size_t> drawsWhileSuspended;
  driver.Do([&] {
    SendMessage(edit, WM_SETREDRAW, 0, 0);
    SetWindowText(edit, "");
    for (const char* block : {"a:\r\n", "1\r\n\r\n", "b:\r\n"}) {
      const int end = GetWindowTextLength(edit);
      SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
      SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(block));
      // Sampled after each append, while drawing is still off; a count taken only at the end could
      // not show when a draw happened.
      drawsWhileSuspended.push_back(driver.DrawsOf(edit).size());
    }
    SendMessage(edit, WM_SETREDRAW, 1, 0);
  });
  EXPECT_EQ(drawsWhileSuspended, (std::vector<std::size_t>{0, 0, 0}));
  EXPECT_EQ(driver.DrawsOf(edit), (std::vector<std::string>{"a:\r\n1\r\n\r\nb:\r\n"}));
}

// Turning drawing back on repaints only if something changed in between.
TEST_F(EditControl, ResumingWithoutAChangeDrawsNothing) {
  driver.ClearRecords();
  driver.Do([&] {
    SendMessage(edit, WM_SETREDRAW, 0, 0);
    SendMessage(edit, WM_SETREDRAW, 1, 0);
  });
  EXPECT_TRUE(driver.DrawsOf(edit).empty());
}

// From position 6 to the end is "world". The clipboard takes over the memory block, so none is
// left for the control to free. Copying an empty selection leaves the earlier content in place
// instead of clearing it.
TEST_F(EditControl, CopyPutsTheSelectionOnTheClipboardAsText) {
  SetText("hello world");
  SetSel(6, -1);
  driver.Do([&] { SendMessage(edit, WM_COPY, 0, 0); });
  EXPECT_EQ(win::ClipboardBytes(CF_TEXT), "world");
  EXPECT_EQ(GetClipboardOwner(), edit);
  EXPECT_EQ(win::LiveBlocks(), 0u) << "the block is the clipboard's";
  EXPECT_EQ(Control().selectionStart, 6u) << "the text stays selected";

  SetSel(0, 0);
  driver.Do([&] { SendMessage(edit, WM_COPY, 0, 0); });
  EXPECT_EQ(win::ClipboardBytes(CF_TEXT), "world") << "an empty selection copies nothing";
}

// 82 A0 is one character of two bytes. Backspace behind it and Delete in front of it must each
// remove both, since half a character would spoil the text.
TEST_F(EditControl, TypingTakesDoubleByteCharactersWholeAndReadOnlyTakesNone) {
  driver.Do([&] { SetFocus(edit); });
  driver.Type("a\x82\xA0");
  EXPECT_EQ(Control().text, "a\x82\xA0");
  driver.Press(VK_BACK);
  EXPECT_EQ(Control().text, "a");
  driver.Type("\x82\xA0");
  driver.Do([&] { SendMessage(edit, EM_SETSEL, 1, 1); });
  driver.Press(VK_DELETE);
  EXPECT_EQ(Control().text, "a");

  // The style is set on the object directly. It stops typed input but not EM_REPLACESEL, so "q"
  // still goes in at the caret.
  Control().style |= ES_READONLY;
  driver.Type("zz");
  EXPECT_EQ(Control().text, "a");
  ReplaceSel("q");
  EXPECT_EQ(Control().text, "aq") << "the program may still change a read-only text";
}

}  // namespace
}  // namespace testing_platform
