// CTheApp: the application object. It gives the framework no name, so the
// title is string 57344, "KAIMOJI", the caption of every message box shown
// without one. InitInstance runs the whole program: the main dialog, modally.
#pragma once

#include "platform/afx/Afx.h"

class CTheApp : public CWinApp {
 public:
  CTheApp() = default;
  ~CTheApp() override = default;

  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

  BOOL InitInstance() override;

 private:
  void OnAppAbout();
};

// The one application object, alive from static initialisation to exit.
extern CTheApp theApp;

// The program, for every front end: registers the resources, runs the
// framework's entry and returns the exit status (0 once the dialog has ended).
int KaimojiMain();
