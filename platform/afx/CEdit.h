// CEdit: an edit control reached through its handle. It keeps no state of
// its own, so any number of them may stand for the same control, and none
// destroys it. The messages are packed here, as the window system wants them.
#pragma once

#include "platform/afx/CWnd.h"

class CEdit : public CWnd {
 public:
  explicit CEdit(HWND control) { m_hWnd = control; }

  // Selects from `start` to `end` (bytes; an end of -1 is the end of the
  // text, a start of -1 leaves no selection), then scrolls the caret into
  // view unless `noScroll`.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  // Replaces the selection with a NUL-terminated text; the caret follows it
  // and is scrolled into view.
  void ReplaceSel(const char* text, BOOL canUndo = FALSE);
  // Puts the selection on the clipboard as CF_TEXT.
  void Copy();
};
