// A viewer of the real clipboard-viewer chain on the test's thread, as
// another program would be: it counts the notifications it gets, keeps its
// next viewer and passes both notifications on as a viewer must.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace win32_test {

class TestViewer {
 public:
  TestViewer();
  ~TestViewer();  // leaves the chain if still in it
  TestViewer(const TestViewer&) = delete;
  TestViewer& operator=(const TestViewer&) = delete;

  void Join();
  void Leave();

  HWND Window() const { return window_; }
  HWND Next() const { return next_; }
  int Draws() const { return draws_; }
  // Each WM_CHANGECBCHAIN: the window that left and the one after it.
  const std::vector<std::pair<HWND, HWND>>& Changes() const { return changes_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND next_ = nullptr;
  bool joined_ = false;
  int draws_ = 0;
  std::vector<std::pair<HWND, HWND>> changes_;
};

}  // namespace win32_test
