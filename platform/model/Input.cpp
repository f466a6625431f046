/*
 * Turns the user's acts into the messages and state changes that the program sees. PressKey offers
 * a key to an open message box first, then to the active window: a dialog gets the dialog
 * manager's keys through DialogKey, another window passes the key to the focus. Messages are sent,
 * not posted, so their handlers have run when these functions return. The bool results tell
 * whether the act was carried out.
 */
#include "platform/model/Input.h"

#include <cctype>

#include "platform/model/Controls.h"
#include "platform/model/Dialog.h"
#include "platform/model/EditControl.h"
#include "platform/model/Focus.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Window.h"

namespace win {
namespace {

// Null for a handle of another kind of window as well as for no window, so callers can test the
// kind and fetch the object in one step.
template <class Kind>
Kind* As(HWND hwnd) {
  return dynamic_cast<Kind*>(FindWindow(hwnd));
}

// A command from the dialog manager, as its button would send it; nothing
// when that button exists but is disabled.
bool SendCommand(HWND dialog, int id) {
  // A dialog without such a button still gets the command, with a null handle in lParam.
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return false;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
              static_cast<LPARAM>(HandleValue(button)));
  return true;
}

HWND DefaultButton(HWND dialog) {
  for (HWND child : ChildrenOf(dialog)) {
    ButtonControl* button = As<ButtonControl>(child);
    if (button && button->IsDefault()) return child;
  }
  return nullptr;
}

// The order decides who gets Enter: a focused button comes before the default button, and a
// multi-line edit control with ES_WANTRETURN keeps the key as a line break. IDOK is sent when the
// dialog has no default button.
bool PressEnter(HWND dialog) {
  HWND focus = GetFocus();
  if (As<ButtonControl>(focus)) return ClickButton(focus);
  EditControl* edit = As<EditControl>(focus);
  if (edit && (edit->style & ES_MULTILINE) && (edit->style & ES_WANTRETURN)) {
    SendMessage(focus, WM_CHAR, '\r', 0);
    return true;
  }
  if (HWND button = DefaultButton(dialog)) return ClickButton(button);
  return SendCommand(dialog, IDOK);
}

// Alt+letter: the first visible control in template order whose label has
// that mnemonic. A button is pressed (if enabled); a label passes the focus
// to the next tab stop.
bool PressMnemonic(HWND dialog, char letter) {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (HWND child : ChildrenOf(dialog)) {
    Window* window = FindWindow(child);
    if (!window->visible || MnemonicOf(window->text) != wanted) continue;
    if (As<ButtonControl>(child)) {
      // A disabled button does not end the search, so a later control with the same letter can
      // still answer.
      if (window->enabled) return ClickButton(child);
      continue;
    }
    if (HWND next = NextTabStop(dialog, child)) {
      FocusDialogControl(next);
      return true;
    }
  }
  return false;
}

// A key for the focus window; Backspace also comes as its character.
bool KeyToFocus(UINT vk) {
  HWND focus = GetFocus();
  if (!focus) return false;
  SendMessage(focus, WM_KEYDOWN, vk, 0);
  // The WM_KEYDOWN handler may have destroyed the window, so it is looked up again before the
  // character follows.
  if (vk == VK_BACK && IsWindow(focus)) SendMessage(focus, WM_CHAR, VK_BACK, 0);
  return true;
}

bool DialogKey(HWND dialog, UINT vk, UINT modifiers) {
  if (modifiers & MOD_ALT) {
    // Tested before the mnemonics because VK_F4 is 0x73, which as a character is 's' and would
    // press the control with mnemonic S.
    if (vk == VK_F4) return CloseByUser(dialog);
    return PressMnemonic(dialog, static_cast<char>(vk));
  }
  switch (vk) {
    case VK_TAB: {
      HWND next = NextTabStop(dialog, GetFocus(), (modifiers & MOD_SHIFT) != 0);
      if (next) FocusDialogControl(next);
      return next != nullptr;
    }
    case VK_RETURN: return PressEnter(dialog);
    case VK_ESCAPE: return SendCommand(dialog, IDCANCEL);
    default: return KeyToFocus(vk);
  }
}

// The user can reach a top-level window only while no box blocks it.
bool Reachable(HWND topLevel) { return IsWindow(topLevel) && IsWindowEnabled(topLevel) && !OpenMessageBox(); }

}  // namespace

bool ClickButton(HWND button) {
  Window* window = As<ButtonControl>(button);
  if (!window || !window->visible || !window->enabled || !Reachable(TopLevelOf(button))) return false;
  // The focus moves before the command is sent, so the handler already finds it on the button.
  SetFocus(button);
  SendMessage(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(window->id), BN_CLICKED),
              static_cast<LPARAM>(HandleValue(button)));
  return true;
}

bool PressKey(UINT vk, UINT modifiers) {
  if (const MessageBoxState* box = OpenMessageBox()) {
    // Other keys give 0 and are refused; while a box is open no key gets through to the windows
    // behind it.
    int answer = vk == VK_RETURN ? BoxEnterAnswer(box->type) : vk == VK_ESCAPE ? BoxEscapeAnswer(box->type) : 0;
    return answer != 0 && AnswerMessageBox(answer);
  }
  HWND active = GetActiveWindow();
  if (!Reachable(active)) return false;
  if (As<DialogWindow>(active)) return DialogKey(active, vk, modifiers);
  return KeyToFocus(vk);
}

bool TypeText(std::string_view bytes) {
  HWND focus = GetFocus();
  if (!focus || !Reachable(TopLevelOf(focus))) return false;
  // A double-byte character goes out as two messages; the edit control holds the lead byte until
  // the second arrives.
  for (char byte : bytes) SendMessage(focus, WM_CHAR, static_cast<BYTE>(byte), 0);
  return true;
}

bool CloseByUser(HWND topLevel) {
  Window* window = FindWindow(topLevel);
  if (!window || !(window->style & WS_SYSMENU) || !Reachable(topLevel)) return false;
  SendMessage(topLevel, WM_CLOSE, 0, 0);
  return true;
}

bool MinimizeByUser(HWND topLevel) {
  Window* window = FindWindow(topLevel);
  if (!window || !(window->style & WS_MINIMIZEBOX) || window->iconic || !Reachable(topLevel)) return false;
  ShowWindow(topLevel, SW_MINIMIZE);
  return true;
}

bool RestoreByUser(HWND topLevel) {
  Window* window = FindWindow(topLevel);
  if (!window || !window->iconic) return false;
  ShowWindow(topLevel, SW_RESTORE);
  SetActiveWindow(topLevel);
  return true;
}

// With no active window, PressKey delivers nothing to windows until one is activated again.
void ActivateOtherProgram() { SetActiveWindow(nullptr); }

}  // namespace win
