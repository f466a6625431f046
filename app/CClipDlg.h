// CClipDlg: the main dialog (template 101) and the whole program's window.
//
// It takes a form mail from the clipboard or from a dropped file, decodes it
// into its edit box, and copies, saves or re-converts what the box holds. It
// is also the decoder's result view: the five operations work on edit box
// 111 and button 104. The handlers live in files by concern:
//   CClipDlg.cpp           life of the window: start, painting, Quit, end
//   CClipDlgDecode.cpp     UrlDecode and the result view
//   CClipDlgClipboard.cpp  clipboard input and the clipboard-viewer chain
//   CClipDlgDrop.cpp       dropped-file input
//   CClipDlgActions.cpp    the result actions
//   CAboutDlg.cpp          the About button's box
#pragma once

#include <memory_resource>
#include <string>
#include <string_view>

#include "engine/result_view.h"
#include "platform/afx/Afx.h"
#include "platform/afx/HeapResource.h"
#include "resources/resource_ids.h"

class CClipDlg : public CDialog, private jconv::ResultView {
 public:
  explicit CClipDlg(CWnd* parent = nullptr);
  ~CClipDlg() override = default;

  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

 private:
  // The message map's handlers, in the map's order.
  void OnClickedAbout();
  void OnClickedConv();
  void OnClickedCopy();
  void OnClickedPaste();
  void OnClickedQuit();
  void OnClickedSave();
  void OnDestroy();
  void OnChangeEdit1();
  void OnDrawClipboard();
  void OnChangeCbChain(HWND removed, HWND next);
  void OnPaint();
  void OnDropFiles(HDROP drop);

  // Decodes a form message into the edit box.
  void UrlDecode(CString& message);

  // The result view, on edit box 111 and button 104.
  void Clear() override;
  void SetRedraw(bool on) override;
  void Append(std::string_view text) override;
  void EnableEucButton(bool enable) override;
  void ReportFormatError(std::string_view message) override;

  // Replaces the whole text. The real multi-line edit control reports no
  // change for that (only typing and EM_REPLACESEL send EN_CHANGE), so Copy
  // and Save are put in step here.
  void SetEditText(const char* text);
  // What was appended while drawing was off goes into the edit box at once.
  void FlushAppends();

  // Messages that the handlers show.
  void ShowCannotOpen(const CString& path);
  void ShowTooLarge();
  void ShowNotDelivered();
  void ShowMemoryError();

  CEdit Edit() const { return CEdit(GetDlgItem(IDC_EDIT1)->m_hWnd); }

  HWND m_hWndNextViewer = nullptr;
  HICON m_hIcon = nullptr;
  // While drawing is off, appends gather here: the real edit control lays
  // out its text again at every change, so thousands of appends one by one
  // take minutes there. From the global heap, as the decoder's own buffers.
  bool m_bAppendsHeld = false;
  std::pmr::string m_heldAppends{&win::GlobalHeapResource()};
};
