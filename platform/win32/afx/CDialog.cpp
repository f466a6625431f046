// CDialog's modal run over the real dialog manager: the template built in
// memory, DialogBoxIndirectParam, and the dialog procedure that hands the
// dialog's messages to the framework.
#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/win32/DialogColors.h"
#include "platform/win32/DialogTemplateBytes.h"
#include "platform/win32/DialogTemplates.h"
#include "platform/win32/EditControls.h"
#include "platform/win32/ProgramIcon.h"
#include "platform/win32/afx/DialogDispatch.h"

namespace {

CWnd* ObjectOf(HWND dialog) { return reinterpret_cast<CWnd*>(::GetWindowLongPtrA(dialog, DWLP_USER)); }

// Hands one message to the framework; false when no handler took it.
bool Dispatch(CWnd& wnd, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  afxwin32::DialogDispatch frame;
  frame.outer = afxwin32::CurrentDialogDispatch();
  afxwin32::CurrentDialogDispatch() = &frame;
  result = AfxCallWndProc(&wnd, dialog, message, wParam, lParam);
  afxwin32::CurrentDialogDispatch() = frame.outer;
  return frame.handled;
}

// The dialog procedure of every framework dialog. DefDlgProc calls it first;
// FALSE lets the dialog manager do its own handling. The object comes with
// WM_INITDIALOG (the messages before it go to the dialog manager alone) and
// leaves once WM_DESTROY has been handled, as the framework detaches it then.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    win32::PrepareEditControls(dialog);
    if (!::GetWindow(dialog, GW_OWNER)) win32::GiveProgramIcon(dialog);
  }
  CWnd* wnd = ObjectOf(dialog);
  if (!wnd) return FALSE;
  if (HBRUSH brush = win32::DialogBrush(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
    return reinterpret_cast<INT_PTR>(brush);
  }
  LRESULT result = 0;
  const bool handled = Dispatch(*wnd, dialog, message, wParam, lParam, result);
  // WM_INITDIALOG's result says whether the dialog manager sets the focus.
  if (message == WM_INITDIALOG) return result;
  // The dialog manager's own clean-up runs after the handler's.
  if (message == WM_DESTROY) {
    ::SetWindowLongPtrA(dialog, DWLP_USER, 0);
    return FALSE;
  }
  if (!handled) return FALSE;
  ::SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

int CDialog::DoModal() {
  const win::DialogTemplate* dialogTemplate = win32::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
  if (!dialogTemplate) return -1;
  const std::vector<WORD> bytes = win32::DialogTemplateBytes(*dialogTemplate);
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  HWND owner = parent && parent != this && parent->m_hWnd ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
  const INT_PTR result = ::DialogBoxIndirectParamA(AfxGetInstanceHandle(),
                                                   reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner,
                                                   DialogProc, reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
  return static_cast<int>(result);
}
