// Sent messages run at once, nested; posted ones wait for the modal loop.
#include <gtest/gtest.h>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

using win::MessageRecord;
// These two name the last field of a MessageRecord, so that the expected lists can be read without
// counting fields.
constexpr bool sent = false;
constexpr bool posted = true;

class MessagePump : public ::testing::Test {
 protected:
  void SetUp() override { win::RegisterDialogTemplate(kTestTemplate, &TestTemplate()); }
  void StartDialog() {
    // DoModal's result becomes the program's exit code, which the tests read with ExitCode once
    // the dialog has closed.
    driver.Start([this] { return dialog.DoModal(); });
  }
  std::vector<MessageRecord> DialogMessages(std::initializer_list<UINT> only) {
    // The dialog's own handle serves while it has one. After it has closed, the copy in `hwnd` is
    // used, so a test must store that copy while the dialog is open.
    return driver.MessagesTo(dialog.m_hWnd ? dialog.m_hWnd : hwnd, only);
  }

  // Declared before the driver and so destroyed after it: a program still running at the end of a
  // test is ended while the dialog object exists.
  TestDialog dialog;
  HWND hwnd = nullptr;
  headless::Driver driver;
};

TEST_F(MessagePump, PostedIdokEndsTheRunOnlyAfterTheHandlerReturns) {
  bool runningAfterPost = false;
  dialog.onSecond = [&] {
    dialog.PostMessage(WM_COMMAND, IDOK, 0);
    dialog.SendMessage(WM_TEST);
    // Evaluated after the nested WM_TEST handler has returned. The window must still exist and the
    // IDOK command must be the one message still waiting.
    runningAfterPost = IsWindow(dialog.m_hWnd) && win::PostedCount() == 1;
  };
  StartDialog();
  hwnd = dialog.m_hWnd;
  HWND second = driver.Item(kSecond);
  // Drops what was recorded while the dialog was being created, so that the expected list can
  // start with the click.
  driver.ClearRecords();

  EXPECT_TRUE(driver.Click(kSecond));

  EXPECT_TRUE(runningAfterPost);
  EXPECT_TRUE(driver.Ended());
  EXPECT_EQ(driver.ExitCode(), IDOK);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "second begins", "test begins", "test ends",
                                                  "second ends", "OnOK"}));
  // IDOK was posted before WM_TEST was sent, yet it stands after it: a posted message takes its
  // place in the records when it is delivered. The closing dialog's WM_DESTROY comes last.
  const std::vector<MessageRecord> expected{
      {hwnd, WM_COMMAND, MAKEWPARAM(kSecond, BN_CLICKED), static_cast<LPARAM>(HandleValue(second)), sent},
      {hwnd, WM_TEST, 0, 0, sent},
      {hwnd, WM_COMMAND, IDOK, 0, posted},
      {hwnd, WM_DESTROY, 0, 0, sent},
  };
  EXPECT_EQ(driver.MessagesTo(hwnd, {WM_COMMAND, WM_TEST, WM_DESTROY}), expected);
}

TEST_F(MessagePump, PostedMessagesArriveInOrderAfterTheSender) {
  dialog.onSecond = [&] {
    dialog.PostMessage(WM_TEST, 1);
    dialog.PostMessage(WM_TEST, 2);
    // Sent last but handled first, because sending calls the handler directly; 1 and 2 keep their
    // order in the queue until the click's handler has returned.
    dialog.SendMessage(WM_TEST, 3);
  };
  StartDialog();
  hwnd = dialog.m_hWnd;
  driver.ClearRecords();
  driver.Click(kSecond);

  const std::vector<MessageRecord> expected{
      {hwnd, WM_TEST, 3, 0, sent}, {hwnd, WM_TEST, 1, 0, posted}, {hwnd, WM_TEST, 2, 0, posted}};
  EXPECT_EQ(DialogMessages({WM_TEST}), expected);
}

TEST_F(MessagePump, ASentNotificationRunsInsideAnOpenMessageBox) {
  // Must be set before the dialog starts, since OnInitDialog reads it. Joining the chain brings
  // one notification at once, which is the first "drawclipboard" in the log.
  dialog.joinsViewerChain = true;
  dialog.onSecond = [&] {
    // The handler stops here until the box is answered, while the test goes on: everything up to
    // driver.Answer happens with this call still unfinished.
    int answer = dialog.MessageBox("Question", "Caption", MB_OK | MB_ICONHAND);
    dialog.log.push_back("answer " + std::to_string(answer));
  };
  StartDialog();
  driver.Click(kSecond);

  const headless::BoxRecord* box = driver.OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Question");
  EXPECT_EQ(box->caption, "Caption");
  EXPECT_EQ(box->type, MB_OK | MB_ICONHAND);
  EXPECT_EQ(box->owner, dialog.m_hWnd);
  EXPECT_FALSE(driver.Enabled(kSecond) && IsWindowEnabled(dialog.m_hWnd));
  EXPECT_FALSE(driver.Click(kSecond)) << "the box blocks its owner";

  // The notification is sent, not posted, so it reaches the dialog although the box has disabled
  // it. It is logged between "second begins" and "answer 1", where 1 is IDOK.
  EXPECT_TRUE(driver.PutClipboardText("text"));
  EXPECT_EQ(dialog.log.back(), "drawclipboard");

  driver.Answer(IDOK);
  EXPECT_EQ(driver.OpenBox(), nullptr);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "drawclipboard", "second begins", "drawclipboard",
                                                  "answer 1", "second ends"}));
  EXPECT_TRUE(IsWindowEnabled(dialog.m_hWnd));
  EXPECT_FALSE(driver.Ended());
}

TEST_F(MessagePump, EnterAndEscapeAnswerTheOpenBox) {
  std::vector<int> answers;
  // The boxes open one after another within a single click. Enter gives the first its default, OK;
  // Escape cancels the second; the third ignores Escape and takes Enter as Yes.
  dialog.onSecond = [&] {
    answers.push_back(dialog.MessageBox("a", nullptr, MB_OKCANCEL));
    answers.push_back(dialog.MessageBox("b", nullptr, MB_OKCANCEL));
    answers.push_back(dialog.MessageBox("c", nullptr, MB_YESNO));
  };
  StartDialog();
  driver.Click(kSecond);
  driver.Press(VK_RETURN);
  driver.Press(VK_ESCAPE);
  EXPECT_FALSE(driver.Press(VK_ESCAPE)) << "a Yes/No box has no cancel";
  driver.Press(VK_RETURN);
  EXPECT_EQ(answers, (std::vector<int>{IDOK, IDCANCEL, IDYES}));
  // With no box open there is nothing to answer, and the driver reports that with an exception.
  EXPECT_THROW(driver.Answer(IDOK), std::logic_error);
}

TEST_F(MessagePump, ScriptedAnswersCloseBoxesWithoutWaiting) {
  std::vector<int> answers;
  dialog.onSecond = [&] {
    answers.push_back(dialog.MessageBox("a", nullptr, MB_OKCANCEL));
    answers.push_back(dialog.MessageBox("b", nullptr, MB_YESNO));
  };
  StartDialog();
  // Must be set before the click, because the handler runs through both boxes without giving the
  // test a chance to answer. The answers are used in order, and the boxes are still recorded.
  driver.ScriptBoxAnswers({IDCANCEL, IDNO});
  driver.Click(kSecond);
  EXPECT_EQ(answers, (std::vector<int>{IDCANCEL, IDNO}));
  ASSERT_EQ(driver.Boxes().size(), 2u);
  EXPECT_EQ(driver.Boxes()[1].answer, IDNO);
}

TEST_F(MessagePump, NestedDialogBlocksItsOwnerAndGivesTheFocusBack) {
  TestDialog inner(&dialog);
  int innerResult = 0;
  // A second modal loop runs inside the click's handler, so `innerResult` keeps its 0 until the
  // inner dialog has closed.
  dialog.onSecond = [&] { innerResult = inner.DoModal(); };
  StartDialog();
  driver.Click(kSecond);

  HWND innerWindow = driver.TopDialog();
  ASSERT_NE(innerWindow, dialog.m_hWnd);
  EXPECT_EQ(GetParent(innerWindow), dialog.m_hWnd);
  EXPECT_FALSE(IsWindowEnabled(dialog.m_hWnd));
  EXPECT_EQ(GetActiveWindow(), innerWindow);

  driver.Press(VK_ESCAPE);
  EXPECT_EQ(innerResult, IDCANCEL);
  EXPECT_FALSE(IsWindow(innerWindow));
  EXPECT_TRUE(IsWindowEnabled(dialog.m_hWnd));
  EXPECT_EQ(GetActiveWindow(), dialog.m_hWnd);
  // The focus returns to the control that had it, the button clicked, and not merely to the outer
  // dialog.
  EXPECT_EQ(driver.FocusId(), kSecond);
  EXPECT_FALSE(driver.Ended());
}

TEST_F(MessagePump, ClosingTheDriverEndsARunningProgram) {
  dialog.onSecond = [&] { dialog.MessageBox("open at the end"); };
  StartDialog();
  driver.Click(kSecond);
  // The driver's destructor ends the program while the box is open; the
  // dialog is destroyed on the way out.
}

TEST(WindowHandles, AreSmallAndNeverReused) {
  headless::Driver driver;
  // Keeps a program running without any dialog, so that the windows below are created inside it.
  driver.Start(IdleProgram);
  HWND first = nullptr;
  HWND second = nullptr;
  driver.Do([&] {
    first = win::CreateWindowFrom(std::make_unique<win::Window>());
    // Destroyed before the second window is created, which is when a reused handle would show. The
    // second must be larger than the first, and both must fit in 16 bits.
    DestroyWindow(first);
    second = win::CreateWindowFrom(std::make_unique<win::Window>());
  });
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
  EXPECT_GT(HandleValue(second), HandleValue(first));
  EXPECT_LT(HandleValue(second), 0x10000u);
}

}  // namespace
}  // namespace testing_platform
