// Message maps: static tables that bind messages, commands and control
// notifications to member handlers, each table linked to its base class's.
//
//   const MessageMap CClipDlg::messageMap{&CDialog::messageMap, {
//       OnClicked(IDC_ABOUT, &CClipDlg::OnClickedAbout),
//       OnNotify(EN_CHANGE, IDC_EDIT1, &CClipDlg::OnChangeEdit1),
//       OnMessage(WM_DESTROY, &CClipDlg::OnDestroy),
//       OnWmChangeCbChain(&CClipDlg::OnChangeCbChain),
//       OnWmDropFiles(&CClipDlg::OnDropFiles)}};
//
// Each entry maker is named On and what it matches: OnMessage(message),
// OnNotify(code, id), OnClicked(id), OnCommand(id); a message whose handler
// takes its parameters unpacked has a maker of its own, On and the message's
// name (OnWmDropFiles for WM_DROPFILES, as the handler is OnDropFiles; the Wm
// keeps the maker's name apart from the handler's in the class's scope).
//
// The first entry that matches wins, searching a class's table before its
// base's. A handler returns nothing; the message's result is then 0.
#pragma once

#include <functional>
#include <vector>

#include "platform/api/WinApi.h"

class CCmdTarget;

struct MessageMapEntry {
  UINT message = 0;  // WM_COMMAND for commands and notifications
  UINT code = 0;     // the notification code (WM_COMMAND only)
  int id = 0;        // the command or control id (WM_COMMAND only)
  std::function<void(CCmdTarget&, WPARAM, LPARAM)> call;
};

struct MessageMap {
  const MessageMap* base = nullptr;
  std::vector<MessageMapEntry> entries;

  // The entry for a message (code and id count for WM_COMMAND only), here or
  // in a base table; null when none matches.
  const MessageMapEntry* Find(UINT message, UINT code, int id) const;
};

// A message whose handler takes no arguments (WM_DESTROY, WM_PAINT, WM_DRAWCLIPBOARD, ...).
template <class T>
MessageMapEntry OnMessage(UINT message, void (T::*handler)()) {
  return {message, 0, 0, [handler](CCmdTarget& target, WPARAM, LPARAM) { (static_cast<T&>(target).*handler)(); }};
}

// A notification `code` from control `id`.
template <class T>
MessageMapEntry OnNotify(UINT code, int id, void (T::*handler)()) {
  return {WM_COMMAND, code, id, [handler](CCmdTarget& target, WPARAM, LPARAM) { (static_cast<T&>(target).*handler)(); }};
}

// A click of push button `id`.
template <class T>
MessageMapEntry OnClicked(int id, void (T::*handler)()) {
  return OnNotify(BN_CLICKED, id, handler);
}

// A command (such as IDOK, or one that no control sends). A command is a
// WM_COMMAND whose notification code is 0, as menus and the dialog manager's
// Enter and Esc send it, and BN_CLICKED is that 0: a button's click is the
// same command, so a command and a click are one entry.
template <class T>
MessageMapEntry OnCommand(int id, void (T::*handler)()) {
  return OnNotify(BN_CLICKED, id, handler);
}

// WM_CHANGECBCHAIN: the window that leaves (wParam) and the one after it (lParam).
template <class T>
MessageMapEntry OnWmChangeCbChain(void (T::*handler)(HWND removed, HWND next)) {
  return {WM_CHANGECBCHAIN, 0, 0, [handler](CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
            (static_cast<T&>(target).*handler)(reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam));
          }};
}

// WM_DROPFILES: the drop handle (wParam).
template <class T>
MessageMapEntry OnWmDropFiles(void (T::*handler)(HDROP drop)) {
  return {WM_DROPFILES, 0, 0, [handler](CCmdTarget& target, WPARAM wParam, LPARAM) {
            (static_cast<T&>(target).*handler)(reinterpret_cast<HDROP>(wParam));
          }};
}
