// The main dialog's life: its message map, start-up, painting while
// minimised, Quit and clean-up.
#include "app/CClipDlg.h"

#include "resources/resources.h"

CClipDlg::CClipDlg(CWnd* parent) : CDialog(IDD_CLIPDLG, parent) {}

const MessageMap CClipDlg::messageMap{&CDialog::messageMap, {
    OnClicked(IDC_ABOUT, &CClipDlg::OnClickedAbout),
    OnClicked(IDC_CONV, &CClipDlg::OnClickedConv),
    OnClicked(IDC_COPY, &CClipDlg::OnClickedCopy),
    OnClicked(IDC_PASTE, &CClipDlg::OnClickedPaste),
    OnClicked(IDC_QUIT, &CClipDlg::OnClickedQuit),
    OnClicked(IDC_SAVE, &CClipDlg::OnClickedSave),
    OnMessage(WM_DESTROY, &CClipDlg::OnDestroy),
    OnNotify(EN_CHANGE, IDC_EDIT1, &CClipDlg::OnChangeEdit1),
    OnMessage(WM_DRAWCLIPBOARD, &CClipDlg::OnDrawClipboard),
    OnWmChangeCbChain(&CClipDlg::OnChangeCbChain),
    OnMessage(WM_PAINT, &CClipDlg::OnPaint),
    OnWmDropFiles(&CClipDlg::OnDropFiles)}};

const MessageMap* CClipDlg::GetMessageMap() const { return &messageMap; }

// No control is bound to a member.
void CClipDlg::DoDataExchange(CDataExchange*) {}

// WM_INITDIALOG, sent by DoModal once the window and its controls exist.
BOOL CClipDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  DragAcceptFiles(TRUE);
  CenterWindow();
  m_hIcon = AfxGetApp()->LoadIcon(IDI_KAIMOJI);
  // Assigned only once the call has returned: a notification that arrives
  // during it finds no next viewer.
  m_hWndNextViewer = ::SetClipboardViewer(m_hWnd);
  // The window system puts the focus on the first enabled tab stop: the edit box.
  return TRUE;
}

// BN_CLICKED from Quit (107). Posted, so the dialog ends only after this
// handler has returned.
void CClipDlg::OnClickedQuit() { PostMessage(WM_COMMAND, IDOK, 0); }

// WM_DESTROY, sent while the window is being destroyed.
void CClipDlg::OnDestroy() {
  if (m_hIcon) {
    ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
  }
  // The viewers ahead of us relink to our next one.
  ::ChangeClipboardChain(m_hWnd, m_hWndNextViewer);
  Default();
}

// WM_PAINT, sent by the modal loop when the window needs painting. Only the
// minimised window draws anything (its icon); otherwise the controls paint
// themselves.
void CClipDlg::OnPaint() {
  CPaintDC dc(this);
  if (IsIconic() && m_hIcon) {
    dc.SetMapMode(MM_TEXT);
    dc.DrawIcon(0, 0, m_hIcon);
  }
}

// An input of 32K or more (the clipboard's or a dropped file's) is refused whole.
void CClipDlg::ShowTooLarge() { MessageBox(resources::TooLargeText(), "Kaimoji", MB_OK | MB_ICONHAND); }

// The clipboard offered text, but the program that holds it did not hand it
// over in time (it may hang or have ended).
void CClipDlg::ShowNotDelivered() {
  MessageBox(resources::NotDeliveredText(), "Kaimoji", MB_OK | MB_ICONEXCLAMATION);
}

// String 57345, under the application title. Loaded into the stack, so it
// still shows when the heap has nothing left.
void CClipDlg::ShowMemoryError() {
  char text[256];
  ::LoadString(AfxGetInstanceHandle(), IDS_MEMORY_ERROR, text, sizeof text);
  MessageBox(text, nullptr, MB_OK);
}
