// A clipboard viewer of another program: it keeps its next viewer and passes
// both chain notifications on, as a well-behaved viewer does.
#pragma once

#include "platform/model/Window.h"

namespace headless {

class ForeignViewer : public win::Window {
 public:
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND next = nullptr;

 private:
  // WM_DRAWCLIPBOARD, sent by the window system or the viewer before us:
  // passed on to the next viewer.
  void OnDrawClipboard();
  // WM_CHANGECBCHAIN: relinks when our next viewer leaves, else passes it on.
  void OnChangeCbChain(HWND removed, HWND after);
};

}  // namespace headless
