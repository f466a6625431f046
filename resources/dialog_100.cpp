// Template 100, the About box: icon, version line, credits, OK, and the
// help text in a read-only edit box across the whole width below them. Its
// position is overridden: the box is centred when it opens.
#include "platform/api/WinApi.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace resources {
namespace {

using win::ControlKind;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

win::DialogTemplate Build() {
  return {
      .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
      .x = 34, .y = 22, .cx = 220, .cy = 126,
      .caption = "Kaimoji",
      .font = {DialogFontName(), 9},
      .controls = {
          {ControlKind::Static, -1, "", 4, 4, 18, 20, kChild | SS_ICON, IDI_KAIMOJI},
          {ControlKind::Static, -1, "Kaimoji for Windows v1.1.5", 42, 10, 137, 8,
           kChild | SS_CENTER | WS_GROUP},
          {ControlKind::Static, -1,
           "Turns form mail from web pages into\nreadable Shift-JIS text.\n"
           "Free to use and pass on: see README.md.",
           30, 25, 160, 29, kChild | SS_CENTER | WS_GROUP},
          {ControlKind::Button, IDOK, "OK", 184, 6, 32, 14,
           kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
          {ControlKind::Edit, IDC_HELPTEXT, "", 0, 55, 220, 71,
           kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
      },
  };
}

}  // namespace

const win::DialogTemplate& AboutBoxTemplate() {
  static const win::DialogTemplate dialog = Build();
  return dialog;
}

}  // namespace resources
