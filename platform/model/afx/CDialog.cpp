// CDialog's modal run on the model.
#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/model/Dialog.h"
#include "platform/model/Resources.h"
#include "platform/model/afx/FrameworkHook.h"

int CDialog::DoModal() {
  const win::DialogTemplate* dialogTemplate = win::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
  // -1 means that no dialog ran: either the template is not registered or, below, the window could
  // not be created.
  if (!dialogTemplate) return -1;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  // A dialog that is itself the main window would otherwise become its own owner; it runs without
  // one.
  HWND owner = parent && parent != this ? win::TopLevelOf(parent->m_hWnd) : nullptr;
  HWND hwnd = win::CreateDialogIndirect(*dialogTemplate, owner, afxmodel::HookOf(*this));
  if (!hwnd) return -1;
  return win::RunModalDialog(hwnd);
}
