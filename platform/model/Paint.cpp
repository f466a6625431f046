/*
 * Tracks which windows need painting and which device contexts are in use. InvalidateRect only
 * sets a flag, which the modal loop or UpdateWindow later turns into WM_PAINT; BeginPaint clears
 * it and ties a fresh device context to the window until EndPaint.
 */
#include "platform/model/Paint.h"

#include <map>

#include "platform/api/WinApi.h"
#include "platform/model/Window.h"

namespace win {
namespace {
std::uintptr_t nextDC = 1;
std::map<std::uintptr_t, HWND> paintedWindows;  // device context -> window
}  // namespace

HWND WindowOfDC(HDC dc) {
  auto found = paintedWindows.find(HandleValue(dc));
  return found == paintedWindows.end() ? nullptr : found->second;
}

}  // namespace win

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  win::Window* window = win::FindWindow(hwnd);
  if (!window) return FALSE;
  window->needsPaint = true;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  win::Window* window = win::FindWindow(hwnd);
  if (!window) return FALSE;
  if (window->needsPaint) {
    window->needsPaint = false;
    SendMessage(hwnd, WM_PAINT, 0, 0);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  win::Window* window = win::FindWindow(hwnd);
  if (!window) return nullptr;
  // Cleared at the start of painting, so an InvalidateRect made while the handler paints asks for
  // another WM_PAINT.
  window->needsPaint = false;
  HDC dc = HandleFromValue<HDC>(win::nextDC++);
  win::paintedWindows[HandleValue(dc)] = hwnd;
  paint->hdc = dc;
  GetClientRect(hwnd, &paint->rcPaint);
  return dc;
}

// The device context alone identifies the painting; ending it a second time finds no entry and
// returns FALSE.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return win::paintedWindows.erase(HandleValue(paint->hdc)) != 0; }

// Headless painting knows one mapping mode: a logical unit is a pixel.
int SetMapMode(HDC, int) { return MM_TEXT; }
