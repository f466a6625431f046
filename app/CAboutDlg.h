// CAboutDlg: the About box (template 100): icon, version, credits and the
// help text HELPTEXT in a read-only edit box. OK, Enter, Esc and the close
// box end it.
#pragma once

#include "platform/afx/Afx.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* parent = nullptr);
  ~CAboutDlg() override = default;

  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

 private:
  void ShowHelpText();
};
