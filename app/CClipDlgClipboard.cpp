// Clipboard input and the clipboard-viewer chain, which keeps "Con&vert from
// Clipboard" enabled exactly while the clipboard holds text.
#include <cstddef>
#include <string_view>

#include "app/CClipDlg.h"

namespace {

// The longest clipboard text taken.
constexpr std::size_t kMaxClipboardText = 32767;

// The clipboard's text, reached while this is open: the clipboard opened, its
// CF_TEXT block locked. Release unlocks, then closes; the block stays the
// clipboard's. A clipboard without text reads as the empty text; Undelivered
// tells a text that the clipboard offers but its owner did not hand over.
class OpenClipboardText {
 public:
  explicit OpenClipboardText(HWND owner) : opened_(::OpenClipboard(owner) != FALSE) {
    data_ = opened_ ? ::GetClipboardData(CF_TEXT) : nullptr;
    const char* bytes = data_ ? static_cast<const char*>(::GlobalLock(data_)) : nullptr;
    if (bytes) {
      text_ = {bytes, static_cast<std::size_t>(::lstrlen(bytes))};
    } else {
      data_ = nullptr;
      undelivered_ = opened_ && ::IsClipboardFormatAvailable(CF_TEXT);
    }
  }
  ~OpenClipboardText() { Release(); }
  OpenClipboardText(const OpenClipboardText&) = delete;
  OpenClipboardText& operator=(const OpenClipboardText&) = delete;

  std::string_view Text() const { return text_; }
  bool Undelivered() const { return undelivered_; }

  void Release() {
    if (data_) ::GlobalUnlock(data_);
    if (opened_) ::CloseClipboard();
    data_ = nullptr;
    text_ = "";
    opened_ = false;
  }

 private:
  bool opened_;
  HGLOBAL data_ = nullptr;  // locked while set
  std::string_view text_ = "";
  bool undelivered_ = false;
};

}  // namespace

// BN_CLICKED from "Con&vert from Clipboard" (102). The clipboard is closed
// before any message box and before the decoder runs.
void CClipDlg::OnClickedPaste() {
  OpenClipboardText clipboard(m_hWnd);
  const std::string_view text = clipboard.Text();
  if (clipboard.Undelivered()) {
    clipboard.Release();
    ShowNotDelivered();
    return;
  }
  if (text.size() > kMaxClipboardText) {
    clipboard.Release();
    ShowTooLarge();
    return;
  }
  CString input;
  try {
    input = CString(text.data(), static_cast<int>(text.size()));
  } catch (const CMemoryException&) {
    clipboard.Release();
    ShowMemoryError();
    return;
  }
  clipboard.Release();
  UrlDecode(input);
}

// WM_DRAWCLIPBOARD, sent by the window system (or the viewer ahead of us)
// after every change of the clipboard; passed on to our next viewer.
void CClipDlg::OnDrawClipboard() {
  GetDlgItem(IDC_PASTE)->EnableWindow(::IsClipboardFormatAvailable(CF_TEXT));
  if (m_hWndNextViewer && ::IsWindow(m_hWndNextViewer)) ::SendMessage(m_hWndNextViewer, WM_DRAWCLIPBOARD, 0, 0);
}

// WM_CHANGECBCHAIN, sent by the window system (or the viewer ahead of us)
// when a viewer leaves the chain; passed on as received, also when the one
// leaving was our next viewer.
void CClipDlg::OnChangeCbChain(HWND removed, HWND next) {
  if (removed == m_hWndNextViewer) m_hWndNextViewer = next;
  if (m_hWndNextViewer && ::IsWindow(m_hWndNextViewer)) CWnd::FromHandle(m_hWndNextViewer)->SendChangeCbChain(removed, next);
}
