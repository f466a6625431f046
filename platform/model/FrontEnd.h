// What a front end does for the window system: it supplies input and shows
// the windows and boxes. The model calls it on the program's thread.
//
// WaitForInput is the only place where the program waits. A graphical front
// end runs its own event processing there and delivers what the user does
// through the functions of Input.h; message boxes and the Save-As dialog are
// shown when opened and answered later through AnswerMessageBox and
// AnswerSaveAs, while the model keeps turning its loop.
#pragma once

#include <optional>
#include <string>

#include "platform/model/Handles.h"

namespace win {

struct MessageBoxState;
struct SaveAsState;

// Thrown by WaitForInput when no input will come any more: the program is to
// end. Modal loops and the framework's dispatch let it pass.
struct FrontEndClosed {};

// One message as the model delivers it, for front ends that watch.
struct MessageRecord {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool posted = false;
  friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Nothing is left to do: wait for the next act of the user or of another
  // program and carry it out (Input.h) before returning. May throw FrontEndClosed.
  virtual void WaitForInput() = 0;

  // A message was posted (a waiting loop may want to wake up).
  virtual void MessagePosted() {}
  virtual void WindowCreated(HWND) {}
  virtual void WindowDestroyed(HWND) {}
  // The window's content or state changed: show it as it now is. Not called
  // for a window whose drawing is suspended.
  virtual void Draw(HWND) {}
  virtual void DrawIcon(HWND, int /*x*/, int /*y*/, HICON) {}
  virtual void MessageBoxOpened(const MessageBoxState&) {}
  virtual void MessageBoxClosed(const MessageBoxState&) {}
  // Each time the Save-As dialog waits for a choice (again after a No to
  // the overwrite question).
  virtual void SaveAsOpened(const SaveAsState&) {}
  virtual void SaveAsClosed(const SaveAsState&) {}
  virtual void Beep(UINT /*type*/) {}
  // The program changed the clipboard; a front end may copy it to the system's.
  virtual void ClipboardChanged() {}
  // The bytes of a format that another program promised
  // (PromiseClipboardFromOutside), or nothing when it does not deliver them
  // in good time; asked while the program holds the clipboard open.
  virtual std::optional<std::string> RenderForOtherProgram(UINT /*format*/) { return std::nullopt; }
  // Every message, before its handler runs.
  virtual void MessageDelivered(const MessageRecord&) {}
};

// The front end in use. Without one, WaitForInput throws FrontEndClosed.
void SetFrontEnd(FrontEnd* frontEnd);
FrontEnd& GetFrontEnd();

}  // namespace win
