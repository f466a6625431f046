// The multi-line edit control: its text as bytes with no size limit of its
// own, a selection, a view of whole lines, and drawing that WM_SETREDRAW can
// suspend.
//
// Positions are bytes (the real control counts characters of its text).
// EM_SETSEL: wParam the start, lParam the end, each read as an int; -1 as the
// end stands for the end of the text, -1 as the start leaves no selection
// with the caret where it is, and other values past the end are cut to the
// end. The view stays; EM_SCROLLCARET scrolls the caret into view.
// EM_GETSEL: the selection, into the DWORDs that wParam and lParam point at.
// EM_REPLACESEL: lParam points at a NUL-terminated text that replaces the
// selection; the caret follows it and is scrolled into view.
// WM_SETREDRAW: wParam 0 stops drawing, 1 resumes it and draws the text as it
// now is if it changed meanwhile.
// WM_COPY: the selection goes to the clipboard as CF_TEXT (nothing happens
// when the selection is empty).
// EN_CHANGE goes to the parent after every change by typing, EM_REPLACESEL or
// WM_SETTEXT. An ES_READONLY control takes no typing. Lines end with LF
// (CR LF); long lines are not wrapped in the view's line count.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/model/Window.h"

namespace win {

class EditControl : public Window {
 public:
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::size_t selectionStart = 0;  // start <= end
  std::size_t selectionEnd = 0;
  std::size_t caret = 0;           // at the start or the end of the selection
  std::size_t firstVisibleLine = 0;

 private:
  LRESULT OnGetSel(WPARAM startOut, LPARAM endOut);
  LRESULT OnSetSel(WPARAM startParameter, LPARAM endParameter);
  LRESULT OnScrollCaret();
  LRESULT OnReplaceSel(const char* text);
  LRESULT OnSetText(const char* text);
  LRESULT OnCopy();
  LRESULT OnChar(BYTE ch);
  LRESULT OnKeyDown(UINT vk);
  void Replace(std::size_t from, std::size_t to, std::string_view with);
  void ScrollCaretIntoView();
  std::size_t LineOf(std::size_t position);
  std::size_t VisibleLines() const;
  void NotifyChange();
  int pendingLead = -1;  // the lead byte of a double-byte character being typed
  // The line of one position, remembered so that appending does not count
  // the whole text again each time.
  std::size_t countedTo = 0;
  std::size_t linesBefore = 0;
};

}  // namespace win
