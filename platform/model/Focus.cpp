#include "platform/model/Focus.h"

#include "platform/model/Window.h"

namespace win {
namespace {

HWND focus = nullptr;
HWND active = nullptr;

bool IsInside(HWND hwnd, HWND topLevel) { return hwnd && TopLevelOf(hwnd) == topLevel; }

void DrawIfWindow(HWND hwnd) {
  if (Window* window = FindWindow(hwnd)) window->Draw();
}

}  // namespace

void ResetFocus() {
  focus = nullptr;
  active = nullptr;
}

}  // namespace win

HWND GetFocus() { return IsWindow(win::focus) ? win::focus : nullptr; }

HWND GetActiveWindow() { return IsWindow(win::active) ? win::active : nullptr; }

// Like a dialog, a top-level window keeps its focus while another window is
// active and gets it back when it is activated again.
HWND SetActiveWindow(HWND hwnd) {
  HWND previous = GetActiveWindow();
  if (hwnd && !IsWindow(hwnd)) return previous;
  if (previous == hwnd) return previous;
  if (win::Window* old = win::FindWindow(previous)) {
    old->lastFocus = win::IsInside(GetFocus(), previous) ? GetFocus() : nullptr;
  }
  win::active = hwnd;
  win::Window* now = win::FindWindow(hwnd);
  if (now && !win::IsInside(GetFocus(), hwnd) && IsWindow(now->lastFocus)) {
    SetFocus(now->lastFocus);
  }
  win::DrawIfWindow(previous);
  win::DrawIfWindow(hwnd);
  return previous;
}

// Focusing a control activates its top-level window first.
HWND SetFocus(HWND hwnd) {
  HWND previous = GetFocus();
  if (hwnd && !IsWindow(hwnd)) return previous;
  if (hwnd && GetActiveWindow() != win::TopLevelOf(hwnd)) SetActiveWindow(win::TopLevelOf(hwnd));
  win::focus = hwnd;
  if (previous != hwnd) {
    win::DrawIfWindow(previous);
    win::DrawIfWindow(hwnd);
  }
  return previous;
}
