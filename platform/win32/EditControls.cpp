/*
 * Lifts the text limit of a dialog's edit boxes and puts EditProcedure in front of their own
 * window procedure. Prepare stores the previous procedure as a window property, which
 * EditProcedure looks up for each message and removes at WM_NCDESTROY.
 */
#include "platform/win32/EditControls.h"

namespace win32 {
namespace {

constexpr char kOriginalProcedure[] = "KaimojiEditProcedure";

bool IsEdit(HWND window) {
  char name[16] = {};
  ::GetClassNameA(window, name, sizeof name);
  return ::lstrcmpiA(name, "Edit") == 0;
}

bool IsEnterKey(LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  // lParam is null when the question is not about a particular key.
  return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

// In front of the system's edit procedure (Unicode, so the text never goes
// through a code page on its way).
LRESULT CALLBACK EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(::GetPropA(edit, kOriginalProcedure));
  LRESULT result = ::CallWindowProcW(original, edit, message, wParam, lParam);
  if (message == WM_GETDLGCODE && IsEnterKey(lParam) && !(::GetWindowLongPtrW(edit, GWL_STYLE) & ES_WANTRETURN)) {
    // Only the claim to the key is withdrawn; the other flags of the answer stay.
    result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    ::RemovePropA(edit, kOriginalProcedure);
  }
  return result;
}

BOOL CALLBACK Prepare(HWND child, LPARAM) {
  if (!IsEdit(child)) return TRUE;
  ::SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
  // Once per edit box: a second time would store EditProcedure as its own original, and it would
  // call itself endlessly.
  const LONG_PTR original = ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProcedure));
  ::SetPropA(child, kOriginalProcedure, reinterpret_cast<HANDLE>(original));
  return TRUE;
}

}  // namespace

void PrepareEditControls(HWND dialog) { ::EnumChildWindows(dialog, Prepare, 0); }

}  // namespace win32
