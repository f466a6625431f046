// CFileDialog: the common Save-As dialog (the Open dialog is not used).
#pragma once

#include <optional>
#include <string>

#include "platform/afx/CString.h"
#include "platform/win/SaveAsDialog.h"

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
  win::SaveAsState state_;
  std::string path_;
};
