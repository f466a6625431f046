#include "platform/win/EditControl.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Clipboard.h"
#include "platform/win/GlobalHeap.h"
#include "platform/win/Screen.h"
#include "platform/win/Strings.h"

namespace win {
namespace {

// A packed EM_SETSEL position: 0xFFFF is the end of the text.
std::size_t Position(WORD value, std::size_t length) {
  return value == 0xFFFF ? length : std::min<std::size_t>(value, length);
}

// The start of the character before `at` (a double-byte one whole).
std::size_t PreviousCharacter(const std::string& text, std::size_t at) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < at;) {
    start = i;
    bool pair = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size();
    i += pair ? 2 : 1;
  }
  return start;
}

std::size_t CharacterLength(const std::string& text, std::size_t at) {
  if (at >= text.size()) return 0;
  return IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

LRESULT EditControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: return OnSetText(reinterpret_cast<const char*>(lParam));
    case EM_SETSEL: return OnSetSel(wParam, lParam);
    case EM_REPLACESEL: return OnReplaceSel(reinterpret_cast<const char*>(lParam));
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(firstVisibleLine);
    case WM_COPY: return OnCopy();
    case WM_CHAR: return OnChar(static_cast<BYTE>(wParam));
    case WM_KEYDOWN: return OnKeyDown(static_cast<UINT>(wParam));
    default: return Window::DefaultProc(message, wParam, lParam);
  }
}

// EM_SETSEL, sent by the program: selects from the start (low word) to the
// end (high word) of lParam; 0xFFFF in either is the end of the text. The
// caret goes to the end position; wParam 0 scrolls it into view.
LRESULT EditControl::OnSetSel(WPARAM noScroll, LPARAM positions) {
  std::size_t start = Position(LOWORD(static_cast<std::uintptr_t>(positions)), text.size());
  std::size_t end = Position(HIWORD(static_cast<std::uintptr_t>(positions)), text.size());
  selectionStart = std::min(start, end);
  selectionEnd = std::max(start, end);
  caret = end;
  if (noScroll == 0) ScrollCaretIntoView();
  Draw();
  return 0;
}

// EM_REPLACESEL, sent by the program: the text replaces the selection (at
// the caret when nothing is selected); the caret follows the new text.
LRESULT EditControl::OnReplaceSel(const char* with) {
  Replace(selectionStart, selectionEnd, with ? with : "");
  return 0;
}

// WM_SETTEXT: the whole text is replaced; caret and view go to the start.
LRESULT EditControl::OnSetText(const char* with) {
  text = with ? with : "";
  countedTo = linesBefore = 0;
  selectionStart = selectionEnd = caret = 0;
  firstVisibleLine = 0;
  Draw();
  NotifyChange();
  return TRUE;
}

// WM_COPY, sent by the program: the selected bytes go to the clipboard as
// CF_TEXT, in a block that then belongs to the clipboard.
LRESULT EditControl::OnCopy() {
  if (selectionStart == selectionEnd) return 0;
  std::size_t count = selectionEnd - selectionStart;
  HGLOBAL block = GlobalAlloc(GHND, count + 1);
  if (!block) return 0;
  std::memcpy(GlobalLock(block), text.data() + selectionStart, count);
  GlobalUnlock(block);
  if (!OpenClipboard(handle)) {
    GlobalFree(block);
    return 0;
  }
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  return 0;
}

// WM_CHAR, from typing: a character replaces the selection; backspace takes
// the selection or the character before the caret. A double-byte character
// arrives as its two bytes and is inserted whole.
LRESULT EditControl::OnChar(BYTE ch) {
  if (style & ES_READONLY) return 0;
  if (pendingLead >= 0) {
    char pair[3] = {static_cast<char>(pendingLead), static_cast<char>(ch), '\0'};
    pendingLead = -1;
    Replace(selectionStart, selectionEnd, pair);
  } else if (IsDBCSLeadByte(ch)) {
    pendingLead = ch;
  } else if (ch == VK_BACK) {
    if (selectionStart != selectionEnd) {
      Replace(selectionStart, selectionEnd, "");
    } else if (caret > 0) {
      Replace(PreviousCharacter(text, caret), caret, "");
    }
  } else if (ch == '\r') {
    Replace(selectionStart, selectionEnd, "\r\n");
  } else if (ch >= 0x20 || ch == '\t') {
    char one[2] = {static_cast<char>(ch), '\0'};
    Replace(selectionStart, selectionEnd, one);
  }
  return 0;
}

// WM_KEYDOWN, from the keyboard: Delete takes the selection or the
// character at the caret.
LRESULT EditControl::OnKeyDown(UINT vk) {
  if (vk != VK_DELETE || (style & ES_READONLY)) return 0;
  if (selectionStart != selectionEnd) {
    Replace(selectionStart, selectionEnd, "");
  } else if (caret < text.size()) {
    Replace(caret, caret + CharacterLength(text, caret), "");
  }
  return 0;
}

void EditControl::Replace(std::size_t from, std::size_t to, std::string_view with) {
  text.replace(from, to - from, with);
  if (from < countedTo) countedTo = linesBefore = 0;
  caret = selectionStart = selectionEnd = from + with.size();
  ScrollCaretIntoView();
  Draw();
  NotifyChange();
}

void EditControl::ScrollCaretIntoView() {
  std::size_t line = LineOf(caret);
  std::size_t lines = VisibleLines();
  if (line < firstVisibleLine) firstVisibleLine = line;
  if (line >= firstVisibleLine + lines) firstVisibleLine = line - lines + 1;
}

std::size_t EditControl::LineOf(std::size_t position) {
  if (position < countedTo) countedTo = linesBefore = 0;
  const char* start = text.data() + countedTo;
  const char* end = text.data() + position;
  linesBefore += static_cast<std::size_t>(std::count(start, end, '\n'));
  countedTo = position;
  return linesBefore;
}

std::size_t EditControl::VisibleLines() const {
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0, rect.Height())) / kEditLineHeight);
}

void EditControl::NotifyChange() {
  if (parent) {
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), EN_CHANGE),
                static_cast<LPARAM>(HandleValue(handle)));
  }
}

}  // namespace win
