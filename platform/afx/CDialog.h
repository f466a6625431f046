// CDialog: a modal dialog made from a registered dialog template.
//
// DoModal creates the window with its controls, calls OnInitDialog (whose
// TRUE lets the dialog manager put the focus on the first enabled tab-stop
// control), runs the modal loop and returns the result of EndDialog. The
// commands IDOK and IDCANCEL go to OnOK and OnCancel unless a derived map
// binds them.
#pragma once

#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWnd.h"

class CDialog : public CWnd {
 public:
  // parent null: the application's main window, if it exists, is the owner.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

  // IDOK, IDCANCEL or another EndDialog result; -1 when the dialog could not
  // be created (no such template, or no window handle left).
  virtual int DoModal();
  void EndDialog(int result);

 protected:
  virtual BOOL OnInitDialog();  // runs the data exchange into the controls; TRUE
  virtual void DoDataExchange(CDataExchange* exchange);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void OnOK();      // data exchange from the controls, then EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)

  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
};
