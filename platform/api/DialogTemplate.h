// Dialog templates as data: what a dialog box is made of before it exists.
#pragma once

#include <string>
#include <vector>

#include "platform/api/WinApi.h"

namespace win {

enum class ControlKind { Button, Edit, Static };

struct ControlTemplate {
  ControlKind kind = ControlKind::Static;
  int id = -1;               // -1: none
  std::string text;          // bytes; '&' marks a button's mnemonic
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units, in the dialog's client area
  DWORD style = 0;           // WS_* and the kind's own BS_/ES_/SS_ bits
  int icon = 0;              // the icon resource a static SS_ICON control shows
};

struct DialogFont {
  std::string name;          // bytes in Shift-JIS
  int pointSize = 0;
};

// Controls in template order, which is also the tab order.
struct DialogTemplate {
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string caption;
  DialogFont font;
  std::vector<ControlTemplate> controls;
};

}  // namespace win
