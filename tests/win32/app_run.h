// The app on the real window system, run as a user would run it: KaimojiMain
// on a thread of its own (the program's one thread), the test on another,
// acting through real messages. Every wait of the test's thread pumps its
// messages, so the program's sent messages to the test's windows (a viewer
// of the clipboard-viewer chain) are handled meanwhile.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace win32_test {

// Pumps this thread's messages until `done` holds or `milliseconds` pass.
bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = 10000);

// A window's text as bytes of the ANSI code page.
std::string TextOf(HWND window);

class AppRun {
 public:
  // Starts the program and waits for its main dialog.
  AppRun();
  // Ends a program still running (Esc, then the boxes it shows cancelled).
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  HWND Dialog() const { return dialog_; }
  HWND Item(int id) const { return ::GetDlgItem(dialog_, id); }
  DWORD Thread() const { return thread_id_; }
  bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
  std::string Text(int id) const { return TextOf(Item(id)); }

  // Presses a button as a click does (BM_CLICK, posted: the handler may open
  // a box and wait for the test).
  void Click(int id) const;
  // A key pressed and released, posted to `window` as the keyboard would.
  void Key(HWND window, UINT key) const;
  // The program's window that has the keyboard focus.
  HWND Focus() const;

  // A dialog of the program (a message box, the Save-As dialog, the About
  // box) shown and owned by `owner`, or null.
  HWND DialogOwnedBy(HWND owner) const;
  // The same, once it is shown; null after the wait.
  HWND WaitForDialogOwnedBy(HWND owner, DWORD milliseconds = 10000) const;
  HWND WaitForBox() const { return WaitForDialogOwnedBy(dialog_); }

  // Waits for the program to end; its exit status then.
  bool WaitForEnd(DWORD milliseconds = 10000);
  int ExitCode() const { return exit_code_; }

 private:
  std::thread thread_;
  std::atomic<DWORD> thread_id_{0};
  std::atomic<bool> ended_{false};
  int exit_code_ = -2;
  HWND dialog_ = nullptr;
};

// A message box's text, its icon (null for none) and its answer (posted,
// as a click).
std::string BoxText(HWND box);
HICON BoxIcon(HWND box);
void Answer(HWND box, int id);

}  // namespace win32_test
