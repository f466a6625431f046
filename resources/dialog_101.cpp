// Template 101, the main dialog: a fixed-size window (no maximise box, no
// sizing border), centred when it opens. Template order is tab order. No
// button is the default push button and the edit box does not take Enter,
// so Enter in the edit box ends the dialog. The edit box is one unit wider
// than the dialog.
#include "platform/api/WinApi.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace resources {
namespace {

using win::ControlKind;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;

win::DialogTemplate Build() {
  return {
      .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
      .x = 0, .y = 0, .cx = 235, .cy = 153,
      .caption = "Kaimoji for Windows",
      .font = {DialogFontName(), 10},
      .controls = {
          {ControlKind::Button, IDC_PASTE, "Con&vert from Clipboard", 2, 3, 97, 14,
           kButton | WS_DISABLED | WS_GROUP},
          {ControlKind::Button, IDC_COPY, "&Copy to Clipboard", 107, 3, 81, 14, kButton | WS_DISABLED},
          {ControlKind::Edit, IDC_EDIT1, "", 0, 24, 236, 99,
           kChild | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL},
          {ControlKind::Button, IDC_CONV, "&EUC to SJIS", 7, 133, 53, 14, kButton | WS_DISABLED | WS_GROUP},
          {ControlKind::Button, IDC_SAVE, "&Save to File...", 67, 133, 71, 14, kButton | WS_DISABLED},
          {ControlKind::Button, IDC_ABOUT, "&About...", 147, 133, 41, 14, kButton},
          {ControlKind::Button, IDC_QUIT, "&Quit", 192, 133, 41, 14, kButton},
          {ControlKind::Static, -1, "", 193, 4, 18, 20, kChild | SS_ICON, IDI_KAIMOJI},
      },
  };
}

}  // namespace

const win::DialogTemplate& MainDialogTemplate() {
  static const win::DialogTemplate dialog = Build();
  return dialog;
}

}  // namespace resources
