/*
 * Ties BeginPaint and EndPaint to the object's lifetime; drawing calls in between go to the device
 * context BeginPaint returned.
 */
#include "platform/afx/CPaintDC.h"

#include "platform/afx/CWnd.h"
#include "platform/api/WinApi.h"

CPaintDC::CPaintDC(CWnd* window) : hwnd_(window->m_hWnd) { m_hDC = BeginPaint(hwnd_, &m_ps); }

CPaintDC::~CPaintDC() { EndPaint(hwnd_, &m_ps); }

int CPaintDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
