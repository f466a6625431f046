// The dialog manager: dialog windows made from templates, modal runs, and the
// colours that dialogs share. Keys are the dialog manager's too (Input.h).
#pragma once

#include "platform/api/DialogTemplate.h"
#include "platform/model/Window.h"

namespace win {

// A dialog window. Its own handling of WM_CLOSE posts the command IDCANCEL.
class DialogWindow : public Window {
 public:
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool ended = false;
  int result = 0;
  DialogFont font;  // the template's, for front ends that measure dialog units by it
};

// Creates a dialog and its controls from a template: the dialog at the
// template's position (over the owner's top-left corner when there is one,
// on the screen otherwise), hidden. `hook` sees every message from the first
// on. Then sends WM_INITDIALOG; if the handler returns non-zero, the focus
// goes to the first visible, enabled tab-stop control (an edit control gets
// its text selected). Finally shows the dialog if its style has WS_VISIBLE.
HWND CreateDialogIndirect(const DialogTemplate& dialogTemplate, HWND owner, WindowHook* hook);

// Runs a created dialog modally: shows and activates it, disables its owner,
// turns the modal loop until EndDialog, then enables and activates the owner
// again and destroys the dialog. Returns EndDialog's result.
int RunModalDialog(HWND dialog);

// The tab-stop control after `from` in template order (before it when
// backwards), wrapping round; only visible, enabled WS_TABSTOP controls
// count. With a null `from`: the first one. Null when there is none.
HWND NextTabStop(HWND dialog, HWND from, bool backwards = false);

// Gives a control the focus as the dialog manager does: an edit control gets
// all its text selected (without scrolling).
void FocusDialogControl(HWND control);

// The background and text colour of dialogs, push buttons and static controls.
struct DialogColors {
  COLORREF background = RGB(192, 192, 192);
  COLORREF text = RGB(0, 0, 0);
};
void SetDialogColors(DialogColors colors);
DialogColors GetDialogColors();

}  // namespace win

