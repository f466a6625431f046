// The test driver: runs a program on its own thread and lets a test act as
// the user and as other programs in straight-line code.
//
//   headless::Driver driver;                     // fresh window system, 640 x 480 screen
//   driver.Start([] { return AfxWinMain(); });   // returns once the program waits for input
//   driver.PutClipboardText("a=1");              // another program copies text
//   EXPECT_TRUE(driver.Click(IDC_PASTE));        // returns once the program is idle again
//   ASSERT_NE(driver.OpenBox(), nullptr);        // a message box is open now
//   driver.Answer(IDOK);
//   driver.Press(VK_ESCAPE);
//   EXPECT_TRUE(driver.Ended());
//
// Every act hands one input to the program and waits (at most Baton::kLimit,
// then DriverTimeout) until the program waits for input again or has ended.
// Between acts the test may read the model freely. Stop (or the destructor)
// ends a program that is still running (FrontEndClosed) and waits for it, so
// whatever the program uses (a dialog object, a captured local) must outlive
// the driver or the call of Stop: declare such objects before the driver.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/headless/Baton.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/model/FrontEnd.h"
#include "platform/model/Screen.h"

namespace headless {

class Driver {
 public:
  explicit Driver(SIZE screen = win::kDefaultScreen);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs program on its own thread until it first waits for input or ends.
  void Start(std::function<int()> program);
  bool Ended();
  int ExitCode() const { return exitCode_; }
  // Ends the program if it still runs and waits for its thread.
  void Stop();

  // Runs act on the program's thread as one input (before Start: at once, on
  // the test's thread, as another program would). An act that opens a modal
  // run (a message box, a dialog) is still running when Do returns, and goes
  // on once that run ends: it must not use the test's locals after opening it.
  void Do(std::function<void()> act);

  // The user. Click, the keys and Type act on the topmost dialog.
  HWND TopDialog() const;
  HWND Item(int id) const;            // control `id` of the topmost dialog
  bool Click(int id);                 // false when the button or its dialog is disabled
  bool Type(std::string_view bytes);  // to the focus
  bool Press(UINT vk, UINT modifiers = 0);
  bool PressAlt(char letter);
  bool Close();
  bool Minimize();
  bool Restore();
  void SwitchToOtherProgram();
  bool Drop(std::vector<std::string> paths);  // on the topmost dialog

  // Other programs.
  bool PutClipboardText(std::string_view text);
  bool PutClipboardData(UINT format, std::string_view bytes);
  // Another program takes the clipboard with text that it renders only when
  // asked, then delivers `delivered` (nothing: it never answers).
  bool PromiseClipboardText(std::optional<std::string> delivered);
  HWND JoinViewerChain();              // a viewer window of another program
  void LeaveViewerChain(HWND viewer);  // leaves properly
  void DestroyWindow(HWND hwnd);       // without leaving any chain

  // The open message box (innermost) or Save-As dialog, and their answers.
  const BoxRecord* OpenBox() const;
  void Answer(int answer);
  const SaveAsRecord* OpenSaveAs() const;
  void ChooseSavePath(std::string path);
  void CancelSaveAs();
  // Queued answers for boxes and Save-As dialogs still to open.
  void ScriptBoxAnswers(std::initializer_list<int> answers);
  void ScriptSaveAs(std::optional<std::string> path);

  // What was shown and delivered.
  const std::vector<BoxRecord>& Boxes() const { return frontEnd_.boxes; }
  const std::vector<SaveAsRecord>& SaveAsDialogs() const { return frontEnd_.saveAsDialogs; }
  const std::vector<UINT>& Beeps() const { return frontEnd_.beeps; }
  const std::vector<IconDrawRecord>& IconDraws() const { return frontEnd_.iconDraws; }
  // The texts a window showed, one per drawing.
  std::vector<std::string> DrawsOf(HWND hwnd) const;
  // Every message delivered, to any window, in order.
  const std::vector<win::MessageRecord>& Messages() const { return frontEnd_.messages; }
  // Messages delivered to a window, only those listed (all when none are).
  std::vector<win::MessageRecord> MessagesTo(HWND hwnd, std::initializer_list<UINT> only = {}) const;
  void ClearRecords();

  // The state of control `id` of the topmost dialog.
  std::string Text(int id) const;
  bool Enabled(int id) const;
  int FocusId() const;  // the id of the focus control, 0 when the focus is elsewhere

 private:
  bool HandAndReport(std::function<bool()> act);
  void RethrowProgramFailure();

  Baton baton_;
  HeadlessFrontEnd frontEnd_{baton_};
  std::thread program_;
  int exitCode_ = 0;
  std::exception_ptr failure_;
};

}  // namespace headless
