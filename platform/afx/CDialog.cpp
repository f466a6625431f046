// CDialog's handling, the same over every window system.
#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"

const MessageMap CDialog::messageMap{&CWnd::messageMap, {
    OnCommand(IDOK, &CDialog::OnOK),
    OnCommand(IDCANCEL, &CDialog::OnCancel),
}};

const MessageMap* CDialog::GetMessageMap() const { return &messageMap; }

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// WM_INITDIALOG goes to OnInitDialog; a command that the dialog's map does
// not bind goes on to the application's map.
bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_INITDIALOG) {
    result = OnInitDialog();
    return true;
  }
  if (CWnd::OnWndMsg(message, wParam, lParam, result)) return true;
  if (message == WM_COMMAND && AfxGetApp()) return AfxGetApp()->OnCmdMsg(LOWORD(wParam), HIWORD(wParam), wParam, lParam);
  return false;
}
