// How a dialog procedure learns whether the framework handled a message.
//
// The dialog manager's own window procedure (DefDlgProc) calls the dialog
// procedure first and does its default handling only when that returns
// FALSE; so for a dialog, "not handled by the message map" must become FALSE
// there, never a call of DefWindowProc. The dialog procedure opens a frame
// around each message it hands to the framework; CWnd::WindowProc marks in
// the innermost one whether a handler ran.
#pragma once

namespace afxwin32 {

struct DialogDispatch {
  bool handled = false;
  DialogDispatch* outer = nullptr;
};

// The frame of the message being handed over on this thread, or null.
DialogDispatch*& CurrentDialogDispatch();

}  // namespace afxwin32
