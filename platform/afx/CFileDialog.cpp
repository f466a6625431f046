// CFileDialog's state, the same over every window system.
#include "platform/afx/CFileDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"

// Null strings become empty ones, since a std::string must not be built from a null pointer.
CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : opens_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension ? defaultExtension : ""),
      initialName_(fileName ? fileName : ""),
      flags_(flags),
      filter_(filter ? filter : "") {
  CWnd* owner = parent ? parent : AfxGetMainWnd();
  // Takes the handle as it is now: a window that the parent gets later is not picked up here.
  owner_ = owner ? owner->m_hWnd : nullptr;
}

CString CFileDialog::GetPathName() const { return CString(path_.data(), static_cast<int>(path_.size())); }
