#include "platform/model/EditControl.h"

#include <algorithm>
#include <cstring>

#include "platform/model/Clipboard.h"
#include "platform/model/GlobalHeap.h"
#include "platform/model/Screen.h"
#include "platform/api/WinApi.h"

namespace win {
namespace {

// An EM_SETSEL position: the int in the parameter's low 32 bits, as the
// real system reads it; a negative one is the end of the text, one past the
// end is the end.
std::size_t Position(std::uintptr_t parameter, std::size_t length) {
  const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(parameter));
  return value < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(value), length);
}

bool IsMinusOne(std::uintptr_t parameter) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(parameter)) == -1; }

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
    case EM_GETSEL: return OnGetSel(wParam, lParam);
    case EM_SETSEL: return OnSetSel(wParam, lParam);
    case EM_SCROLLCARET: return OnScrollCaret();
    case EM_REPLACESEL: return OnReplaceSel(reinterpret_cast<const char*>(lParam));
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(firstVisibleLine);
    case WM_COPY: return OnCopy();
    case WM_CHAR: return OnChar(static_cast<BYTE>(wParam));
    case WM_KEYDOWN: return OnKeyDown(static_cast<UINT>(wParam));
    default: return Window::DefaultProc(message, wParam, lParam);
  }
}

// EM_GETSEL, sent by the program: the selection's start and end into the
// DWORDs that wParam and lParam point at (either may be null), and both in
// the result's words.
LRESULT EditControl::OnGetSel(WPARAM startOut, LPARAM endOut) {
  if (auto* start = reinterpret_cast<DWORD*>(startOut)) *start = static_cast<DWORD>(selectionStart);
  if (auto* end = reinterpret_cast<DWORD*>(endOut)) *end = static_cast<DWORD>(selectionEnd);
  return static_cast<LRESULT>(MAKELONG(static_cast<unsigned>(selectionStart), static_cast<unsigned>(selectionEnd)));
}

// EM_SETSEL, sent by the program: selects from the start (wParam) to the end
// (lParam); -1 as the end is the end of the text, -1 as the start leaves no
// selection with the caret where it is. The caret goes to the end position;
// the view stays (EM_SCROLLCARET scrolls).
LRESULT EditControl::OnSetSel(WPARAM startParameter, LPARAM endParameter) {
  if (IsMinusOne(startParameter)) {
    selectionStart = selectionEnd = caret;
  } else {
    const std::size_t start = Position(startParameter, text.size());
    const std::size_t end = Position(static_cast<std::uintptr_t>(endParameter), text.size());
    selectionStart = std::min(start, end);
    selectionEnd = std::max(start, end);
    caret = end;
  }
  Draw();
  return 0;
}

// EM_SCROLLCARET, sent by the program: the view moves so the caret's line shows.
LRESULT EditControl::OnScrollCaret() {
  ScrollCaretIntoView();
  Draw();
  return TRUE;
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
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0, Height(rect))) / kEditLineHeight);
}

void EditControl::NotifyChange() {
  if (parent) {
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), EN_CHANGE),
                static_cast<LPARAM>(HandleValue(handle)));
  }
}

}  // namespace win
