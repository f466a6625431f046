#include "app/CTheApp.h"

#include "app/CAboutDlg.h"
#include "app/CClipDlg.h"
#include "resources/resources.h"

CTheApp theApp;

const MessageMap CTheApp::messageMap{&CWinApp::messageMap, {
    OnCommand(ID_APP_ABOUT, &CTheApp::OnAppAbout)}};

const MessageMap* CTheApp::GetMessageMap() const { return &messageMap; }

// Called by the framework's entry once the title is known.
BOOL CTheApp::InitInstance() {
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  CClipDlg dialog;
  m_pMainWnd = &dialog;
  const int result = dialog.DoModal();
  // The dialog has ended, so the framework's message loop finds no window
  // and the exit status is 0; a dialog that never opened ends the program
  // as a failed start.
  return result == -1 ? FALSE : TRUE;
}

// ID_APP_ABOUT, the framework's standard command (no control sends it here).
void CTheApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

int KaimojiMain() {
  resources::RegisterProgramResources();
  return AfxWinMain();
}
