// CWinApp: the one application object, and the framework's entry.
#pragma once

#include <string>

#include "platform/afx/CCmdTarget.h"
#include "platform/api/WinApi.h"

class CWnd;

// String 57344: the application title when the application gives no name.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
// The standard command that opens the About box.
inline constexpr int ID_APP_ABOUT = 0xE140;

class CWinApp : public CCmdTarget {
 public:
  // Becomes the one application object (AfxGetApp) until destroyed.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  // The message loop while the main window lives (only after InitInstance
  // returned TRUE); then ExitInstance.
  virtual int Run();
  virtual int ExitInstance();

  // The colours of dialogs, push buttons and static controls.
  void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
  HICON LoadIcon(UINT id) const;

  const char* m_pszAppName = nullptr;  // the title: the given name, else string 57344
  CWnd* m_pMainWnd = nullptr;          // cleared when that window is destroyed
  HINSTANCE m_hInstance = nullptr;

 private:
  friend int AfxWinMain();
  std::string title_;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The application title, or "" without an application object.
const char* AfxGetAppName();

// The framework's entry: takes the title, calls InitInstance and, if that
// returns TRUE, Run. Returns Run's result, or -1 when InitInstance returns
// FALSE, when there is no application object, or when the front end closes
// while the program runs (nothing will happen any more).
int AfxWinMain();
