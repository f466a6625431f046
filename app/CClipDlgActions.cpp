// The result actions on the edit box's text, read afresh each time: keeping
// Copy and Save in step with it, copying, saving and the EUC re-conversion.
#include <climits>
#include <cstddef>

#include "app/CClipDlg.h"
#include "app/TemporaryBuffer.h"
#include "engine/jconv.h"

namespace {

constexpr char kSaveFilter[] = "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*||";

}  // namespace

// BN_CLICKED from "&EUC to SJIS" (104): the whole text through the EUC-JP
// conversion, once per press.
void CClipDlg::OnClickedConv() {
  CEdit edit = Edit();
  const std::size_t length = edit.GetWindowTextLength();
  // A string holds no more than INT_MAX - 1 bytes.
  if (length >= INT_MAX) {
    ShowMemoryError();
    return;
  }
  CString text;
  char* source = nullptr;
  try {
    source = text.GetBufferSetLength(static_cast<int>(length));
  } catch (const CMemoryException&) {
    ShowMemoryError();
    return;
  }
  edit.GetWindowText(source, length + 1);
  TemporaryBuffer converted(length + 1);
  if (!converted.Get()) {
    ShowMemoryError();
    return;
  }
  jconv::EUC2ShiftJIS(source, converted.Get());
  SetEditText(converted.Get());
}

// BN_CLICKED from "&Copy to Clipboard" (103): selects all (start 0, end -1)
// without scrolling, and the edit box copies its selection.
void CClipDlg::OnClickedCopy() {
  CEdit edit = Edit();
  edit.SetSel(0, -1, TRUE);
  edit.Copy();
}

// BN_CLICKED from "&Save to File..." (105): exactly the text's bytes, CR LF
// line ends and no terminator, to a file chosen in the Save-As dialog. The
// text is read before the file is touched, so running out of memory leaves
// every file as it was.
void CClipDlg::OnClickedSave() {
  CFileDialog dialog(FALSE, "TXT", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSaveFilter, this);
  if (dialog.DoModal() != IDOK) return;
  CString path;
  try {
    path = dialog.GetPathName();
  } catch (const CMemoryException&) {
    ShowMemoryError();
    return;
  }

  CEdit edit = Edit();
  const std::size_t size = edit.GetWindowTextLength() + 1;
  TemporaryBuffer text(size);
  if (!text.Get()) {
    ShowMemoryError();
    return;
  }
  edit.GetWindowText(text.Get(), size);
  const auto count = static_cast<std::size_t>(::lstrlen(text.Get()));

  // The old file stays as it was unless every byte reaches the disk.
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace)) {
    ::MessageBeep(0);
    MessageBox("File Open Error", "Kaimoji", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  try {
    file.Write(text.Get(), count);
    file.Flush();
    file.Close();
  } catch (const CFileException&) {
    ::MessageBeep(0);
    MessageBox("File Write Error.", "Kaimoji", MB_OK);
  }
}

void CClipDlg::SetEditText(const char* text) {
  Edit().SetWindowText(text);
  OnChangeEdit1();
}

// EN_CHANGE from the edit box (111), after every change of its text.
void CClipDlg::OnChangeEdit1() {
  const BOOL hasText = Edit().GetWindowTextLength() != 0;
  GetDlgItem(IDC_COPY)->EnableWindow(hasText);
  GetDlgItem(IDC_SAVE)->EnableWindow(hasText);
}
