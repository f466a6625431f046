// What the headless front end records for tests to assert.
#pragma once

#include <string>
#include <vector>

#include "platform/model/SaveAsDialog.h"
#include "platform/model/Handles.h"

namespace headless {

struct BoxRecord {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
  int answer = 0;  // 0 while the box is open
};

struct SaveAsRecord {
  HWND owner = nullptr;
  std::string defaultExtension;
  DWORD flags = 0;
  std::vector<win::FileFilter> filters;
  int filterIndex = 1;
  bool showsReadOnlyBox = true;
};

// A window as it was shown when drawn: its text at that moment.
struct DrawRecord {
  HWND hwnd = nullptr;
  std::string text;
};

struct IconDrawRecord {
  HWND hwnd = nullptr;
  int iconId = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const IconDrawRecord&, const IconDrawRecord&) = default;
};

}  // namespace headless
