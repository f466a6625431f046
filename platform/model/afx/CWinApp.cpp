// The application object and the framework's entry on the model.
#include "platform/afx/CWinApp.h"

#include "platform/afx/CWnd.h"
#include "platform/model/Dialog.h"
#include "platform/model/FrontEnd.h"
#include "platform/model/Icon.h"
#include "platform/model/MessageLoop.h"
#include "platform/model/Resources.h"

namespace {
// Set by the constructor, so the application object constructed last is the one found here.
CWinApp* theOne = nullptr;
}  // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName), m_hInstance(win::ProgramInstance()) { theOne = this; }

CWinApp::~CWinApp() {
  // An object that a later one has replaced must not clear the later one's registration.
  if (theOne == this) theOne = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  // The loop ends once the main window is destroyed; with no main window set, the condition holds
  // from the start.
  win::RunModalLoop([this] { return !m_pMainWnd || !IsWindow(m_pMainWnd->m_hWnd); });
  return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) { win::SetDialogColors({background, text}); }

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(id)); }

CWinApp* AfxGetApp() { return theOne; }

CWnd* AfxGetMainWnd() { return theOne ? theOne->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() { return win::ProgramInstance(); }

const char* AfxGetAppName() { return theOne && theOne->m_pszAppName ? theOne->m_pszAppName : ""; }

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  // A name given to the constructor wins over the string table. m_pszAppName then points into
  // title_, so changing title_ later could leave it dangling.
  if (!app->m_pszAppName) {
    win::FindString(AFX_IDS_APP_TITLE, app->title_);
    app->m_pszAppName = app->title_.c_str();
  }
  try {
    // A failed InitInstance returns without Run, so ExitInstance is not called either.
    if (!app->InitInstance()) return -1;
    return app->Run();
  } catch (const win::FrontEndClosed&) {
    return -1;  // the front end gave up: the program ends as if initialisation had failed
  }
}
