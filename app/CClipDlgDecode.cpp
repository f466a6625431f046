// UrlDecode and the result view it fills: edit box 111 and button 104.
#include <memory_resource>
#include <new>
#include <string>

#include "app/CClipDlg.h"
#include "engine/form_decoder.h"

namespace {

// The decoder's work buffers and the view's copies come from the global
// heap, so running out of memory there ends the run instead of the program.
std::pmr::memory_resource* Heap() { return &win::GlobalHeapResource(); }

}  // namespace

// Called by the clipboard and dropped-file inputs with the text they read.
void CClipDlg::UrlDecode(CString& message) {
  jconv::DecodeResult result = jconv::DecodeResult::OutOfMemory;
  try {
    result = jconv::DecodeFormMessage({message, static_cast<std::size_t>(message.GetLength())}, *this, Heap());
  } catch (const std::bad_alloc&) {
    // Only the copy of the format error text can throw this far.
  }
  if (result == jconv::DecodeResult::OutOfMemory) ShowMemoryError();
}

void CClipDlg::Clear() {
  m_heldAppends.clear();
  SetEditText("");
}

// Drawing resumes with the held appends in the box.
void CClipDlg::SetRedraw(bool on) {
  if (on) FlushAppends();
  m_bAppendsHeld = !on;
  Edit().SetRedraw(on ? TRUE : FALSE);
}

void CClipDlg::Append(std::string_view text) {
  m_heldAppends.append(text);
  if (!m_bAppendsHeld) FlushAppends();
}

// The empty selection goes to the true end of the text, however long it has
// grown; the caret is scrolled into view.
void CClipDlg::FlushAppends() {
  if (m_heldAppends.empty()) return;
  CEdit edit = Edit();
  const int end = static_cast<int>(edit.GetWindowTextLength());
  edit.SetSel(end, end);
  edit.ReplaceSel(m_heldAppends.c_str());
  // The memory goes back too: the text can be megabytes.
  m_heldAppends.clear();
  m_heldAppends.shrink_to_fit();
}

void CClipDlg::EnableEucButton(bool enable) { GetDlgItem(IDC_CONV)->EnableWindow(enable ? TRUE : FALSE); }

void CClipDlg::ReportFormatError(std::string_view message) {
  const std::pmr::string terminated(message, Heap());
  MessageBox(terminated.c_str(), "Kaimoji", MB_OK | MB_ICONHAND);
}
