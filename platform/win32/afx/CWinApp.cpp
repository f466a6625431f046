// The application object and the framework's entry over the real system.
#include "platform/afx/CWinApp.h"

#include "platform/afx/CString.h"
#include "platform/afx/CWnd.h"
#include "platform/win32/DialogColors.h"

namespace {
CWinApp* theOne = nullptr;
}  // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName), m_hInstance(::GetModuleHandleA(nullptr)) {
  theOne = this;
}

CWinApp::~CWinApp() {
  if (theOne == this) theOne = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

// The thread's messages for as long as the main window lives.
int CWinApp::Run() {
  MSG message{};
  while (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd) && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageA(m_pMainWnd->m_hWnd, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) { win32::SetDialogColors(background, text); }

// A copy of the icon of its own, so that the caller may destroy it
// (DestroyIcon is not for the system's shared icons).
HICON CWinApp::LoadIcon(UINT id) const {
  return static_cast<HICON>(::LoadImageA(m_hInstance, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

CWinApp* AfxGetApp() { return theOne; }

CWnd* AfxGetMainWnd() { return theOne ? theOne->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() { return theOne ? theOne->m_hInstance : ::GetModuleHandleA(nullptr); }

const char* AfxGetAppName() { return theOne && theOne->m_pszAppName ? theOne->m_pszAppName : ""; }

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  if (!app->m_pszAppName) {
    CString title;
    title.LoadString(AFX_IDS_APP_TITLE);
    app->title_ = static_cast<const char*>(title);
    app->m_pszAppName = app->title_.c_str();
  }
  if (!app->InitInstance()) return -1;
  return app->Run();
}
