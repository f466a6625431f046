// CFileDialog: the common Save-As dialog (the Open dialog is not used).
#pragma once

#include <optional>
#include <string>

#include "platform/afx/CString.h"
#include "platform/api/WinApi.h"

class CWnd;

class CFileDialog {
 public:
  // filter: "description|pattern|...|" pairs, ended by "||".
  explicit CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
                       const char* fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       const char* filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK with a chosen path, IDCANCEL when cancelled.
  virtual int DoModal();
  // The full path of the chosen file (raw bytes).
  CString GetPathName() const;

 private:
  bool opens_;
  HWND owner_ = nullptr;          // the top-level window the dialog belongs to
  std::string defaultExtension_;  // added to a chosen name without one
  std::string initialName_;
  DWORD flags_;
  std::string filter_;            // as given, "description|pattern|...||"
  std::string path_;
};
