// Windows: the model's record of one window and the table of live windows,
// which the functions on a window handle (WinApi.h) work on.
//
// Every window is a win::Window (or a control class derived from it) owned by
// the window table. Its class's own handling of messages is DefaultProc; a
// framework object may put a WindowHook in front of it (CWnd does), which then
// sees every message first and passes on what it does not handle with
// DefWindowProc. Children live in their parent's client coordinates, top-level
// windows in screen coordinates; headless windows have no frame, so a window's
// rectangle is its client area.
//
// Handles count 1, 2, 3, ... and are never reused; creation fails (returns
// null) once 0xFFFF handles have been given out. Messages carry them whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/api/WinApi.h"
#include "platform/model/Handles.h"

namespace win {

struct MessageRecord;

// What a framework object puts in front of a window's own handling.
class WindowHook {
 public:
  virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~WindowHook() = default;
};

class Window {
 public:
  virtual ~Window() = default;

  // The window class's own handling: WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH,
  // WM_SETREDRAW and WM_PAINT (validates); 0 for everything else.
  virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Shows the window's current content (through the front end) unless its
  // drawing is suspended by WM_SETREDRAW 0; then remembers that it is stale.
  void Draw();

  HWND handle = nullptr;
  HWND parent = nullptr;  // the parent of a child window
  HWND owner = nullptr;   // the owner of a top-level window
  int id = 0;             // a child's control id
  DWORD style = 0;
  std::string text;       // bytes, any length
  RECT rect{};
  bool enabled = true;
  bool visible = false;
  bool iconic = false;
  bool redraw = true;        // WM_SETREDRAW state
  bool stale = false;        // changed while drawing was suspended
  bool needsPaint = false;   // WM_PAINT is due when the queue is empty
  bool acceptsFiles = false; // DragAcceptFiles
  HWND lastFocus = nullptr;  // a top-level window's focus while it is not active
  WindowHook* hook = nullptr;
  int deliveries = 0;        // messages to it being handled now

 protected:
  // WM_SETREDRAW, sent by whoever fills the window in many steps: 0 stops
  // drawing, 1 resumes it and draws the window if it changed meanwhile.
  LRESULT OnSetRedraw(bool on);
};

// Puts a new window into the table, gives it the next handle and tells the
// front end. Returns null (and keeps nothing) when handles are used up.
HWND CreateWindowFrom(std::unique_ptr<Window> window);

// The live window of a handle, or null.
Window* FindWindow(HWND hwnd);

// All live windows in creation order (the children of a dialog in template order).
std::vector<HWND> AllWindows();
std::vector<HWND> ChildrenOf(HWND parent);

// Hands one message to the window's hook, or to its own handling, and tells
// the front end. 0 for a handle that is no window.
LRESULT Deliver(const MessageRecord& record);

// The top-level window a window belongs to (itself for a top-level window).
HWND TopLevelOf(HWND hwnd);

// Frees the records of destroyed windows that no message is being handled
// by; the message loop calls it whenever it has nothing left to do.
void FreeDestroyedWindows();

// The window records held: live windows and destroyed ones not yet freed.
std::size_t WindowRecordCount();

// Forgets every window, without messages (between tests).
void ResetWindows();

}  // namespace win
