// CPaintDC: painting a window between construction (BeginPaint) and
// destruction (EndPaint).
#pragma once

#include "platform/api/WinApi.h"

class CWnd;

class CPaintDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  int SetMapMode(int mode);
  BOOL DrawIcon(int x, int y, HICON icon);

  HDC m_hDC = nullptr;
  PAINTSTRUCT m_ps{};

 private:
  HWND hwnd_;
};
