// The About box, and the main dialog's button that opens it.
#include "app/CAboutDlg.h"

#include <cstddef>

#include "app/CClipDlg.h"
#include "resources/resource_ids.h"

namespace {

// Where the help text ends: the first NUL or Ctrl-Z at the start of a
// character, or the end of the resource. A double-byte character is one
// step, and the walk never reads past the resource.
std::size_t HelpTextLength(const char* text, std::size_t size) {
  std::size_t at = 0;
  while (at < size && text[at] != '\0' && text[at] != '\x1A') {
    const bool pair = ::IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < size && text[at + 1] != '\0';
    at += pair ? 2 : 1;
  }
  return at;
}

// A named resource, loaded and locked while this lives.
class LockedResource {
 public:
  LockedResource(const char* name, const char* type) {
    HINSTANCE instance = AfxGetInstanceHandle();
    HRSRC found = ::FindResource(instance, name, type);
    loaded_ = found ? ::LoadResource(instance, found) : nullptr;
    bytes_ = loaded_ ? static_cast<const char*>(::LockResource(loaded_)) : nullptr;
    size_ = bytes_ ? ::SizeofResource(instance, found) : 0;
  }
  // A loaded resource needs no unlocking.
  ~LockedResource() {
    if (loaded_) ::FreeResource(loaded_);
  }
  LockedResource(const LockedResource&) = delete;
  LockedResource& operator=(const LockedResource&) = delete;

  const char* Bytes() const { return bytes_; }  // null when missing
  std::size_t Size() const { return size_; }

 private:
  HGLOBAL loaded_ = nullptr;
  const char* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

const MessageMap CAboutDlg::messageMap{&CDialog::messageMap, {}};

const MessageMap* CAboutDlg::GetMessageMap() const { return &messageMap; }

void CAboutDlg::DoDataExchange(CDataExchange*) {}

// WM_INITDIALOG, sent by DoModal once the box and its controls exist.
BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(m_pParentWnd);
  ShowHelpText();
  // The focus goes to the first tab stop: OK.
  return TRUE;
}

// The resource is read-only: the text is cut in a copy of it. Without the
// resource the edit box stays empty.
void CAboutDlg::ShowHelpText() {
  const LockedResource help("HELPTEXT", "TEXT");
  if (!help.Bytes()) return;
  const std::size_t length = HelpTextLength(help.Bytes(), help.Size());
  GetDlgItem(IDC_HELPTEXT)->SetWindowText(CString(help.Bytes(), static_cast<int>(length)));
}

// BN_CLICKED from "&About..." (106) in the main dialog: the box opens over it.
void CClipDlg::OnClickedAbout() {
  CAboutDlg about(this);
  about.DoModal();
}
