/*
 * Turns each call into synchronous messages, so the control has acted before the call returns.
 */
#include "platform/afx/CEdit.h"

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  // Sent second, because EM_SETSEL moves the caret without scrolling to it.
  if (!noScroll) ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::ReplaceSel(const char* text, BOOL canUndo) {
  ::SendMessage(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CEdit::Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
