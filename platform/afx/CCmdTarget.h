// The base of every class with a message map.
#pragma once

#include "platform/afx/MessageMap.h"

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  virtual const MessageMap* GetMessageMap() const;
  static const MessageMap messageMap;  // empty, no base

  // Runs the handler of a command from this target's map; false when none.
  bool OnCmdMsg(int id, UINT code, WPARAM wParam, LPARAM lParam);
};
