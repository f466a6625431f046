/*
 * Builds dialogs from templates and runs them modally. CreateDialogIndirect creates the dialog
 * window first, then its controls as children, sends WM_INITDIALOG, and sets the focus before
 * showing. RunModalDialog disables the owner and loops until EndDialog has marked the dialog as
 * ended or its window is gone; the marks live in the DialogWindow itself. NextTabStop supplies the
 * initial focus.
 */
#include "platform/model/Dialog.h"

#include <algorithm>

#include "platform/model/Controls.h"
#include "platform/model/EditControl.h"
#include "platform/model/Focus.h"
#include "platform/model/MessageLoop.h"
#include "platform/model/Screen.h"

namespace win {
namespace {

DialogColors colors;

std::unique_ptr<Window> MakeControl(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::Button: return std::make_unique<ButtonControl>();
    case ControlKind::Edit: return std::make_unique<EditControl>();
    case ControlKind::Static: {
      auto label = std::make_unique<StaticControl>();
      label->icon = control.icon;
      return label;
    }
  }
  return std::make_unique<Window>();
}

HWND CreateControl(HWND dialog, const ControlTemplate& control) {
  std::unique_ptr<Window> window = MakeControl(control);
  window->parent = dialog;
  window->id = control.id;
  window->style = control.style;
  window->text = control.text;
  window->rect = MapDialogRect(control.x, control.y, control.cx, control.cy);
  window->visible = (control.style & WS_VISIBLE) != 0;
  window->enabled = (control.style & WS_DISABLED) == 0;
  return CreateWindowFrom(std::move(window));
}

DialogWindow* FindDialog(HWND hwnd) { return dynamic_cast<DialogWindow*>(FindWindow(hwnd)); }

bool IsTabStop(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  return window->visible && window->enabled && (window->style & WS_TABSTOP);
}

}  // namespace

// WM_CLOSE, sent when the user closes the dialog: the dialog's cancel
// command follows as a posted WM_COMMAND IDCANCEL.
LRESULT DialogWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Posted rather than sent, so the command arrives after the WM_CLOSE handler has returned.
    PostMessage(handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                static_cast<LPARAM>(HandleValue(GetDlgItem(handle, IDCANCEL))));
    return 0;
  }
  return Window::DefaultProc(message, wParam, lParam);
}

HWND CreateDialogIndirect(const DialogTemplate& dialogTemplate, HWND owner, WindowHook* hook) {
  auto dialog = std::make_unique<DialogWindow>();
  dialog->owner = owner;
  dialog->style = dialogTemplate.style;
  dialog->text = dialogTemplate.caption;
  dialog->font = dialogTemplate.font;
  dialog->rect = MapDialogRect(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
  RECT ownerRect{};
  if (GetWindowRect(owner, &ownerRect)) {
    // Template positions are relative to the owner: with the owner at (100, 50), a dialog mapped
    // to (10, 20) lands at (110, 70). Without an owner rectangle they stay as mapped.
    dialog->rect = {dialog->rect.left + ownerRect.left, dialog->rect.top + ownerRect.top,
                    dialog->rect.right + ownerRect.left, dialog->rect.bottom + ownerRect.top};
  }
  dialog->hook = hook;
  HWND hwnd = CreateWindowFrom(std::move(dialog));
  if (!hwnd) return nullptr;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (!CreateControl(hwnd, control)) {
      // A dialog is complete or not there at all, so one failed control takes down the window with
      // those already made.
      DestroyWindow(hwnd);
      return nullptr;
    }
  }
  HWND first = NextTabStop(hwnd, nullptr);
  // A zero result means the handler has dealt with the focus itself. The handler may also destroy
  // the dialog, hence the IsWindow checks from here on.
  if (SendMessage(hwnd, WM_INITDIALOG, HwndToWParam(first), 0) && IsWindow(hwnd)) {
    // Searched again because the handler may have hidden or disabled the first control.
    if (HWND focus = NextTabStop(hwnd, nullptr)) FocusDialogControl(focus);
  }
  if (IsWindow(hwnd) && (dialogTemplate.style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

int RunModalDialog(HWND hwnd) {
  DialogWindow* dialog = FindDialog(hwnd);
  if (!dialog) return -1;
  HWND owner = dialog->owner;
  // An owner that was already disabled, for instance by another modal run, is left so afterwards.
  bool disableOwner = IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  // Undone however the run ends, a closing front end included.
  struct Restore {
    HWND hwnd, owner;
    bool enableOwner;
    ~Restore() {
      // The owner is enabled and activated while the dialog still exists, so the activation goes
      // to the owner and not to some other window when the dialog goes away.
      if (enableOwner) EnableWindow(owner, TRUE);
      if (IsWindow(owner)) SetActiveWindow(owner);
      DestroyWindow(hwnd);
    }
  } restore{hwnd, owner, disableOwner};

  if (!IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOW);
  SetActiveWindow(hwnd);
  // Stays -1 when the dialog is destroyed without EndDialog.
  int result = -1;
  RunModalLoop([&] {
    DialogWindow* running = FindDialog(hwnd);
    // Copied while the dialog still exists, since Restore destroys it on the way out.
    if (running && running->ended) result = running->result;
    return !running || running->ended;
  });
  return result;
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
  std::vector<HWND> controls = ChildrenOf(dialog);
  if (backwards) std::reverse(controls.begin(), controls.end());
  auto start = std::find(controls.begin(), controls.end(), from);
  std::size_t count = controls.size();
  // The search begins after from and wraps around: with 3 controls and from at index 2, first is 3
  // and 3 % 3 gives index 0. The control from itself is tried last. A null or unknown from starts
  // at index 0.
  std::size_t first = start == controls.end() ? 0 : static_cast<std::size_t>(start - controls.begin()) + 1;
  for (std::size_t step = 0; step < count; ++step) {
    HWND candidate = controls[(first + step) % count];
    if (IsTabStop(candidate)) return candidate;
  }
  return nullptr;
}

void FocusDialogControl(HWND control) {
  SetFocus(control);
  if (dynamic_cast<EditControl*>(FindWindow(control))) {
    // 0 and -1 select the whole text, so typing replaces it.
    SendMessage(control, EM_SETSEL, 0, -1);
  }
}

void SetDialogColors(DialogColors newColors) { colors = newColors; }
DialogColors GetDialogColors() { return colors; }

}  // namespace win

BOOL EndDialog(HWND hwnd, INT_PTR result) {
  win::DialogWindow* dialog = win::FindDialog(hwnd);
  if (!dialog) return FALSE;
  // Only marks the dialog; the loop in RunModalDialog sees the mark and does the closing, so the
  // calling handler can still use the window.
  dialog->ended = true;
  dialog->result = static_cast<int>(result);
  return TRUE;
}
