// Convert from Clipboard on the real clipboard, and the dialog in the real
// clipboard-viewer chain beside other viewers.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32/app_run.h"
#include "tests/win32/clipboard_text.h"
#include "tests/win32/expected_display.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "tests/win32/test_viewer.h"

namespace win32_test {
namespace {

// Puts `message` on the clipboard, presses Convert and waits for the text.
bool Convert(AppRun& app, const std::string& message, const std::string& shown) {
  SetClipboardText(message);
  if (!WaitFor([&] { return app.Enabled(IDC_PASTE); })) return false;
  app.Click(IDC_PASTE);
  return WaitFor([&] { return app.Text(IDC_EDIT1) == shown; });
}

TEST(Clipboard, ConvertsAJisAnEucJpAndAShiftJisMail) {
  const struct {
    const char* name;
    std::string mail;
    const char* value;  // a value of the mail as the box is to show it
  } cases[] = {
      {"JIS", JisMail(), "\x8E\x52\x93\x63\x91\xBE\x98\x59"},  // 山田太郎
      {"EUC-JP", EucMail(), nullptr},
      {"Shift-JIS", ShiftJisMail(), nullptr},
  };
  AppRun app;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = ExpectedDisplay(c.mail);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Convert(app, c.mail, shown)) << app.Text(IDC_EDIT1);
    if (c.value) {
      EXPECT_NE(app.Text(IDC_EDIT1).find(c.value), std::string::npos);
    }
    EXPECT_TRUE(app.Enabled(IDC_COPY));
    EXPECT_TRUE(app.Enabled(IDC_SAVE));
  }
}

TEST(Clipboard, Decodes32767BytesAndRefuses32768) {
  AppRun app;
  const std::string longest = FieldsOfSize(32767);
  ASSERT_EQ(longest.size(), 32767u);
  const std::string shown = ExpectedDisplay(longest);
  ASSERT_TRUE(Convert(app, longest, shown));

  SetClipboardText(FieldsOfSize(32768));
  app.Click(IDC_PASTE);
  HWND box = app.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), resources::TooLargeText());
  EXPECT_EQ(TextOf(box), "Kaimoji");
  EXPECT_EQ(BoxIcon(box), ::LoadIconA(nullptr, IDI_HAND));
  Answer(box, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
  EXPECT_EQ(app.Text(IDC_EDIT1), shown) << "the edit box keeps its text";
}

TEST(Clipboard, ConvertFollowsWhetherTheClipboardHoldsText) {
  AppRun app;
  SetClipboardText("a=b");
  EXPECT_TRUE(WaitFor([&] { return app.Enabled(IDC_PASTE); }));
  SetClipboardPicture();
  EXPECT_TRUE(WaitFor([&] { return !app.Enabled(IDC_PASTE); }));
  SetClipboardText("a=b");
  EXPECT_TRUE(WaitFor([&] { return app.Enabled(IDC_PASTE); }));
}

// The system tells only the first viewer; a viewer that joined before the
// program hears of every change through it, and again directly once it ends.
TEST(ViewerChain, TheViewerBeforeTheProgramHearsThroughItAndAfterIt) {
  TestViewer before;
  before.Join();
  AppRun app;
  ASSERT_EQ(::GetClipboardViewer(), app.Dialog());
  int draws = before.Draws();
  SetClipboardText("a=b");
  EXPECT_TRUE(WaitFor([&] { return before.Draws() > draws; }));
  EXPECT_TRUE(app.Enabled(IDC_PASTE));

  app.Click(IDC_QUIT);
  ASSERT_TRUE(app.WaitForEnd());
  EXPECT_EQ(::GetClipboardViewer(), before.Window());
  draws = before.Draws();
  SetClipboardText("c=d");
  EXPECT_TRUE(WaitFor([&] { return before.Draws() > draws; }));
}

// first -> program -> second: when `second` leaves, the notice comes to the
// program through `first` with whole handles; the program links past it.
TEST(ViewerChain, WhenItsNextViewerLeavesTheProgramLinksToTheOneAfterIt) {
  TestViewer last, second;
  last.Join();
  second.Join();
  AppRun app;
  TestViewer first;
  first.Join();
  ASSERT_EQ(first.Next(), app.Dialog());

  second.Leave();
  EXPECT_EQ(first.Changes(), (std::vector<std::pair<HWND, HWND>>{{second.Window(), last.Window()}}));
  EXPECT_EQ(last.Changes(), first.Changes()) << "the program linked past `second` and passed the notice on";
  const int secondDraws = second.Draws();
  const int lastDraws = last.Draws();
  SetClipboardPicture();
  EXPECT_TRUE(WaitFor([&] { return last.Draws() > lastDraws; })) << "the chain reaches `last` through the program";
  EXPECT_EQ(second.Draws(), secondDraws);
  EXPECT_FALSE(app.Enabled(IDC_PASTE));
  first.Leave();
}

// first -> program -> next -> further: `further` leaving is passed on unchanged.
TEST(ViewerChain, ALeavingViewerFurtherDownIsPassedOnUnchanged) {
  TestViewer further, next;
  further.Join();
  next.Join();
  AppRun app;
  TestViewer first;
  first.Join();

  further.Leave();
  const std::vector<std::pair<HWND, HWND>> notice{{further.Window(), nullptr}};
  EXPECT_EQ(first.Changes(), notice);
  EXPECT_EQ(next.Changes(), notice) << "passed on by the program with both handles whole";
  EXPECT_EQ(next.Next(), nullptr);
  first.Leave();
}

}  // namespace
}  // namespace win32_test
