// Clipboard input and the clipboard-viewer chain.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/CTheApp.h"
#include "engine/form_decoder.h"
#include "resources/resources.h"
#include "tests/app/form_mail.h"
#include "tests/support/app_test.h"
#include "tests/support/viewer_chain.h"

namespace app_test {
namespace {

using headless::Driver;

void ExpectFormatError(const headless::BoxRecord& box) {
  EXPECT_EQ(box.text, jconv::FormatErrorText());
  EXPECT_EQ(box.caption, "Kaimoji");
  EXPECT_EQ(box.type, MB_OK | MB_ICONHAND);
}

TEST_F(AppTest, ConvertIsEnabledExactlyWhileTheClipboardHoldsText) {
  ASSERT_TRUE(driver.PutClipboardText("a=1"));
  EXPECT_TRUE(driver.Enabled(IDC_PASTE));
  ASSERT_TRUE(driver.PutClipboardData(CF_BITMAP, "a picture"));
  EXPECT_FALSE(driver.Enabled(IDC_PASTE));
  ASSERT_TRUE(driver.PutClipboardText("a=2"));
  EXPECT_TRUE(driver.Enabled(IDC_PASTE));
}

// Text that another program renders only when asked: Convert takes it when
// it comes, and says so plainly when it never does, leaving the text as it was.
TEST_F(AppTest, ConvertTellsWhenTheClipboardsOwnerDoesNotDeliverItsText) {
  Decode("kept=1");
  const std::string kept = EditText();
  ASSERT_TRUE(driver.PromiseClipboardText(std::nullopt));
  EXPECT_TRUE(driver.Enabled(IDC_PASTE));
  ASSERT_TRUE(driver.Click(IDC_PASTE));
  EXPECT_EQ(Box().text, resources::NotDeliveredText());
  EXPECT_EQ(Box().caption, "Kaimoji");
  EXPECT_EQ(Box().type, MB_OK | MB_ICONEXCLAMATION);
  driver.Answer(IDOK);
  EXPECT_EQ(EditText(), kept);
  EXPECT_TRUE(driver.Enabled(IDC_PASTE));  // it may still deliver when asked again

  ASSERT_TRUE(driver.PromiseClipboardText("late=1"));
  ASSERT_TRUE(driver.Click(IDC_PASTE));
  EXPECT_EQ(driver.OpenBox(), nullptr);
  EXPECT_EQ(EditText(), "late:\r\n1\r\n\r\n");
  // An empty text, delivered, is no form data as before.
  ASSERT_TRUE(driver.PromiseClipboardText(""));
  ASSERT_TRUE(driver.Click(IDC_PASTE));
  ExpectFormatError(Box());
}

TEST_F(AppTest, DecodesARealLookingFormMailInEachKanjiCode) {
  for (const char* encoding : {"ISO-2022-JP", "EUC-JP", "CP932"}) {
    SCOPED_TRACE(encoding);
    const FormMail mail = RealLookingMail(encoding);
    Decode(mail.message);
    EXPECT_EQ(driver.OpenBox(), nullptr);
    EXPECT_EQ(EditText(), mail.display);
    EXPECT_TRUE(driver.Enabled(IDC_COPY));
    EXPECT_TRUE(driver.Enabled(IDC_SAVE));
  }
}

// The display text of a message at the limit is more than twice as long;
// each block lands at the end of all that came before.
TEST_F(AppTest, Decodes32767BytesWhateverTheDisplayTextGrowsTo) {
  const FormMail mail = ManyFieldsMail(32767);
  ASSERT_EQ(mail.message.size(), 32767u);
  Decode(mail.message);
  EXPECT_EQ(driver.OpenBox(), nullptr);
  ASSERT_GT(mail.display.size(), 65535u);
  EXPECT_EQ(EditText(), mail.display);
  EXPECT_TRUE(Edit().redraw);
}

TEST_F(AppTest, RefusesAClipboardTextOf32768BytesOrMoreHoweverLong) {
  Decode("kept=1");
  for (std::size_t size : {32768u, 65536u + 100u, 70000u}) {
    SCOPED_TRACE(size);
    Decode("a=" + std::string(size - 2, 'x'));
    EXPECT_EQ(Box().text, TooLargeText());
    EXPECT_EQ(Box().caption, "Kaimoji");
    EXPECT_EQ(Box().type, MB_OK | MB_ICONHAND);
    // The clipboard was closed before the box opened: another program can use it.
    EXPECT_TRUE(win::SetClipboardFromOutside(CF_TEXT, "x"));
    driver.Answer(IDOK);
    EXPECT_EQ(EditText(), "kept:\r\n1\r\n\r\n");
  }
}

TEST_F(AppTest, OutOfMemoryAtTheCopyShowsString57345AndKeepsTheEditBox) {
  Decode("kept=1");
  ASSERT_TRUE(driver.PutClipboardText("a=2"));
  win::FailAllocation(1);
  ASSERT_TRUE(driver.Click(IDC_PASTE));
  EXPECT_EQ(Box().text, MemoryErrorText());
  EXPECT_EQ(Box().caption, "KAIMOJI");
  EXPECT_EQ(Box().type, MB_OK);
  EXPECT_TRUE(win::SetClipboardFromOutside(CF_TEXT, "x"));
  driver.Answer(IDOK);
  EXPECT_EQ(EditText(), "kept:\r\n1\r\n\r\n");
}

// Whichever allocation of a run fails, the run ends with string 57345,
// redrawing on and the blocks finished so far in the view.
TEST_F(AppTest, OutOfMemoryWhileDecodingEndsTheRunWithString57345) {
  const FormMail mail = RealLookingMail("ISO-2022-JP");
  int failedRuns = 0;
  for (int allocation = 2;; ++allocation) {
    ASSERT_LT(allocation, 100) << "the decode never succeeded";
    ASSERT_TRUE(driver.PutClipboardText(mail.message));
    win::FailAllocation(allocation);
    ASSERT_TRUE(driver.Click(IDC_PASTE));
    const headless::BoxRecord* box = driver.OpenBox();
    if (!box) break;
    SCOPED_TRACE(allocation);
    EXPECT_EQ(box->text, MemoryErrorText());
    EXPECT_EQ(box->caption, "KAIMOJI");
    EXPECT_TRUE(Edit().redraw);
    EXPECT_EQ(mail.display.compare(0, EditText().size(), EditText()), 0);
    driver.Answer(IDOK);
    ++failedRuns;
  }
  win::FailAllocation(0);
  EXPECT_GT(failedRuns, 0);
  EXPECT_EQ(EditText(), mail.display);
}

TEST_F(AppTest, AnEmptyClipboardTextIsDecodedAndReportedAsNoFormData) {
  Decode("");
  ExpectFormatError(Box());
}

// A viewer that does not pass notifications on, joined ahead of the dialog.
class DeafViewer : public win::Window {};

TEST_F(AppTest, ConvertLeftEnabledWithoutTextOnTheClipboardReadsAnEmptyText) {
  ASSERT_TRUE(driver.PutClipboardText("a=1"));
  driver.Do([] {
    auto window = std::make_unique<DeafViewer>();
    window->style = WS_POPUP;
    SetClipboardViewer(win::CreateWindowFrom(std::move(window)));
  });
  ASSERT_TRUE(driver.PutClipboardData(CF_BITMAP, "a picture"));
  ASSERT_TRUE(driver.Click(IDC_PASTE));
  ExpectFormatError(Box());
  driver.Answer(IDOK);
  EXPECT_TRUE(win::SetClipboardFromOutside(CF_TEXT, "the clipboard was closed"));
}

// The chain: the dialog first, then viewers[0], viewers[1], ... of other
// programs that joined before it, the last to join first.
class ViewerChain : public test_support::ViewerChain {
 protected:
  void Start(int count) { test_support::ViewerChain::Start(KaimojiMain, count); }
};

// A viewer leaves properly: the dialog passes the notice on unless the one
// that leaves was the last; the clipboard's changes reach the viewers left.
TEST_F(ViewerChain, ViewersThatLeave) {
  struct Case {
    const char* name;
    int count;
    int leaving;
    std::vector<int> noticeGoesTo;
    std::vector<int> changesReach;
  };
  const std::vector<Case> cases{
      {"its next viewer: the dialog links to the one after and passes the notice on", 2, 0, {1}, {1}},
      {"one further down: the dialog keeps its link and passes the notice on", 2, 1, {0}, {0}},
      {"the last viewer: nothing is passed on", 1, 0, {}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Start(test.count);
    const HWND leaving = viewers[test.leaving];
    const HWND after = test.leaving + 1 < test.count ? viewers[test.leaving + 1] : nullptr;
    driver->LeaveViewerChain(leaving);
    ASSERT_TRUE(driver->PutClipboardText("a=1"));
    for (int i = 0; i < test.count; ++i) {
      SCOPED_TRACE(i);
      const bool told = std::ranges::count(test.noticeGoesTo, i) > 0;
      const bool reached = std::ranges::count(test.changesReach, i) > 0;
      EXPECT_EQ(driver->MessagesTo(viewers[i], {WM_CHANGECBCHAIN}),
                told ? std::vector{Change(viewers[i], leaving, after)} : std::vector<win::MessageRecord>{});
      EXPECT_EQ(driver->MessagesTo(viewers[i], {WM_DRAWCLIPBOARD}).size(), reached ? 1u : 0u);
    }
    EXPECT_TRUE(driver->Enabled(IDC_PASTE));
  }
}

TEST_F(ViewerChain, ANextViewerDestroyedWithoutLeavingGetsNothingAndNoFailureShows) {
  Start(1);
  driver->DestroyWindow(viewers[0]);
  ASSERT_TRUE(driver->PutClipboardText("a=1"));
  EXPECT_TRUE(driver->Enabled(IDC_PASTE));
  EXPECT_TRUE(driver->Boxes().empty());
  EXPECT_TRUE(driver->Press(VK_ESCAPE));
  EXPECT_TRUE(driver->Ended());
}

}  // namespace
}  // namespace app_test
