// The application object, the framework's failure box, and allocations made
// to fail.
#include <gtest/gtest.h>

#include <memory_resource>
#include <stdexcept>
#include <vector>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// "アプリケーション内部エラー。" in code page 932.
const char kInternalFailure[] =
    "\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93\x93\xe0\x95\x94\x83\x47\x83\x89\x81\x5b\x81\x42";

// InitInstance keeps the dialog as a local and blocks in DoModal for as long as it is open. A test
// therefore sets the two work functions before starting the driver: they are copied into the
// dialog once, and a later change to them would not reach it.
class TestApp : public CWinApp {
 public:
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  static const MessageMap messageMap;

  BOOL InitInstance() override {
    SetDialogBkColor();
    TestDialog dialog;
    dialog.onFirst = onFirst;
    dialog.onSecond = onSecond;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // Read after DoModal has returned and before `dialog` leaves scope, so the flag records that
    // the framework dropped its pointer to a window object about to die.
    mainWindowCleared = m_pMainWnd == nullptr;
    // FALSE means there is no main loop to run; the first test sees it as exit code -1.
    return FALSE;
  }

  std::function<void()> onFirst, onSecond;
  bool mainWindowCleared = false;
  int aboutCommands = 0;

 private:
  void OnAppAbout() { ++aboutCommands; }
};

// The base map comes first, so a command not listed here is looked up in CWinApp's own map.
const MessageMap TestApp::messageMap{&CWinApp::messageMap, {OnCommand(ID_APP_ABOUT, &TestApp::OnAppAbout)}};

class Framework : public ::testing::Test {
 protected:
  void SetUp() override {
    win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
    win::RegisterString(AFX_IDS_APP_TITLE, "TESTAPP");
  }
  // Runs before the fixture's members are destroyed, so the driver still exists when the templates
  // and strings go.
  void TearDown() override { win::ResetResources(); }
  HWND MainWindow() { return driver.TopDialog(); }

  // Declared before the driver and so destroyed after it: a program the driver still has to end
  // can go on using the application object.
  TestApp app;
  headless::Driver driver;
};

TEST_F(Framework, RunsInitInstanceWithTheTitleFromTheStringTable) {
  driver.Start(AfxWinMain);
  EXPECT_STREQ(AfxGetAppName(), "TESTAPP");
  // The grey is what SetDialogBkColor sets when called without arguments, as InitInstance does
  // before it creates the dialog.
  EXPECT_EQ(win::GetDialogColors().background, RGB(192, 192, 192));
  driver.Press(VK_ESCAPE);
  EXPECT_TRUE(driver.Ended());
  EXPECT_EQ(driver.ExitCode(), -1) << "InitInstance returned FALSE";
  EXPECT_TRUE(app.mainWindowCleared);
}

TEST_F(Framework, AnUncaughtFailureShowsTheFailureBoxAndTheDialogRunsOn) {
  int calls = 0;
  app.onSecond = [&] {
    // Counted before the throw, so each click takes the next branch: 1 a standard exception, 2 a
    // memory exception, 3 a file exception, 4 none.
    ++calls;
    if (calls == 1) throw std::runtime_error("anything");
    if (calls == 2) throw CMemoryException();
    if (calls == 3) throw CFileException(CFileException::hardIO);
  };
  driver.Start(AfxWinMain);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    driver.Click(kSecond);
    const headless::BoxRecord* box = driver.OpenBox();
    ASSERT_NE(box, nullptr);
    // The text is the same for the three kinds of exception; the "anything" carried by the first
    // one is not shown.
    EXPECT_EQ(box->text, kInternalFailure);
    EXPECT_EQ(box->caption, "TESTAPP");
    EXPECT_EQ(box->type, MB_ICONHAND);
    EXPECT_EQ(box->owner, MainWindow());
    // The box blocks its owner, so it must be answered before the next round can click the button
    // again.
    driver.Answer(IDOK);
  }
  EXPECT_FALSE(driver.Ended());
  // The fourth click throws nothing. It shows that the handler is still reached after three
  // failures and that no box is left over.
  driver.Click(kSecond);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(driver.OpenBox(), nullptr);
}

TEST_F(Framework, AMessageBoxWithoutCaptionHasTheApplicationTitle) {
  app.onSecond = [] {
    MessageBeep(0);
    AfxGetMainWnd()->MessageBox("text");
  };
  driver.Start(AfxWinMain);
  driver.Click(kSecond);
  EXPECT_EQ(driver.Beeps(), (std::vector<UINT>{0}));
  ASSERT_NE(driver.OpenBox(), nullptr);
  EXPECT_EQ(driver.OpenBox()->caption, "TESTAPP");
  EXPECT_EQ(driver.OpenBox()->type, MB_OK);
}

// TestDialog's map has no entry for ID_APP_ABOUT, so the counter can rise only if the command is
// passed on to the application's map.
TEST_F(Framework, ACommandTheDialogDoesNotBindGoesToTheApplication) {
  driver.Start(AfxWinMain);
  driver.Do([&] { SendMessage(MainWindow(), WM_COMMAND, ID_APP_ABOUT, 0); });
  EXPECT_EQ(app.aboutCommands, 1);
}

TEST_F(Framework, FromHandleGivesTheAttachedObjectOrAStandIn) {
  driver.Start(AfxWinMain);
  CWnd* main = CWnd::FromHandle(MainWindow());
  EXPECT_EQ(main, AfxGetMainWnd());
  // TestDialog has no C++ object for its buttons, so the framework has to supply one for the bare
  // handle. Asking again must give the same pointer, and an id that no control has gives null.
  CWnd* button = main->GetDlgItem(kSecond);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_hWnd, driver.Item(kSecond));
  EXPECT_EQ(main->GetDlgItem(kSecond), button);
  EXPECT_EQ(main->GetDlgItem(999), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(Framework, AFailedAllocationInAGuardedCopyIsCaughtThere) {
  std::string outcome;
  app.onSecond = [&] {
    CString input;
    // Armed after `input` is constructed, so that the failure falls on the assignment inside the
    // try block and nowhere earlier.
    win::FailAllocation(1);
    try {
      input = "the clipboard's text";
      outcome = "copied";
    } catch (CMemoryException&) {
      // The armed failure has been used up by now, so loading the string can allocate again inside
      // the handler.
      input.LoadString(AFX_IDS_APP_TITLE);
      outcome = "out of memory, then " + std::string(input);
    }
  };
  driver.Start(AfxWinMain);
  driver.Click(kSecond);
  EXPECT_EQ(outcome, "out of memory, then TESTAPP");
  // The handler caught the exception itself, so it never reached the framework's failure box.
  EXPECT_EQ(driver.OpenBox(), nullptr);
}

TEST(AllocationSwitch, FailsTheNthAllocationOnce) {
  headless::Driver driver;
  // The count starts at the next allocation: with 2, the first succeeds, the second gives null and
  // the third succeeds again. The two blocks obtained stay allocated, so the counts further down
  // start from 2.
  win::FailAllocation(2);
  HGLOBAL first = GlobalAlloc(GHND, 10);
  HGLOBAL second = GlobalAlloc(GHND, 10);
  HGLOBAL third = GlobalAlloc(GHND, 10);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(win::LiveBlocks(), 2u);

  CString kept("kept");
  win::FailAllocation(1);
  // An append that cannot get memory throws and leaves the old text whole.
  EXPECT_THROW(kept += " and more", CMemoryException);
  EXPECT_STREQ(kept, "kept");

  // Constructing the empty vector takes nothing from the resource, so the armed failure is still
  // waiting for push_back.
  win::FailAllocation(1);
  std::pmr::vector<int> numbers(&win::GlobalHeapResource());
  EXPECT_THROW(numbers.push_back(1), std::bad_alloc);
  numbers.push_back(2);
  // The vector's storage is counted with the global blocks: 2 from above plus 1. The CString's own
  // memory is not part of the count.
  EXPECT_EQ(win::LiveBlocks(), 3u);
  // Both vectors use the same resource, so the move assignment can release the old storage at once
  // and the count falls from 3 to 2.
  numbers = std::pmr::vector<int>(&win::GlobalHeapResource());
  EXPECT_EQ(win::LiveBlocks(), 2u);
}

TEST(CStringOperations, SearchesCutsAndBuffers) {
  headless::Driver driver;
  CString text("name=value&x=1");
  EXPECT_EQ(text.Find('='), 4);
  EXPECT_EQ(text.Find('#'), -1);
  EXPECT_EQ(text.Find("x="), 11);
  EXPECT_EQ(text.FindOneOf("&#"), 10);
  EXPECT_EQ(text.FindOneOf("#"), -1);
  EXPECT_STREQ(text.Left(4), "name");
  EXPECT_STREQ(text.Mid(5), "value&x=1");
  EXPECT_STREQ(text.Mid(5, 5), "value");
  // A count or start beyond the 14 characters is cut to the string's end, so Left gives the whole
  // text and Mid an empty one.
  EXPECT_STREQ(text.Left(99), "name=value&x=1");
  EXPECT_STREQ(text.Mid(99), "");

  CString sjis("a=\x82&b=2");  // '&' right after a lead byte is a trail byte
  // A search byte by byte would answer 3 here; the result is -1 because the search steps over the
  // two-byte character as a whole.
  EXPECT_EQ(sjis.Find('&'), -1);
  EXPECT_EQ(sjis.FindOneOf("&"), -1);
  EXPECT_EQ(CString("x\x82").Find('\x82'), 1) << "a lead byte at the end is a character";

  CString grown;
  for (int i = 0; i < 1000; ++i) grown += 'x';
  // Source and destination are the same string, so the append must still read the old 1000
  // characters if it has to move them to a larger buffer.
  grown += grown;
  EXPECT_EQ(grown.GetLength(), 2000);

  CString buffer;
  // The length is 3 from this call on, so the bytes can be filled in and the string read without
  // ReleaseBuffer.
  char* bytes = buffer.GetBufferSetLength(3);
  bytes[0] = 'a';
  bytes[1] = 'b';
  bytes[2] = 'c';
  EXPECT_EQ(buffer.GetLength(), 3);
  EXPECT_STREQ(buffer, "abc");
  bytes = buffer.GetBuffer(10);
  bytes[1] = '\0';
  // Counts the length again up to the first null. The buffer still held "abc", and the null
  // written at index 1 leaves "a".
  buffer.ReleaseBuffer();
  EXPECT_STREQ(buffer, "a");
  // No string has this id. The failed load empties the string and does not keep the old "a".
  EXPECT_FALSE(buffer.LoadString(12345));
  EXPECT_TRUE(buffer.IsEmpty());
}

}  // namespace
}  // namespace testing_platform
