/*
 * Searches the map that the virtual GetMessageMap returns, so a command sent to a derived object
 * starts from that class's own map.
 */
#include "platform/afx/CCmdTarget.h"

const MessageMap CCmdTarget::messageMap{nullptr, {}};

const MessageMap* CCmdTarget::GetMessageMap() const { return &messageMap; }

bool CCmdTarget::OnCmdMsg(int id, UINT code, WPARAM wParam, LPARAM lParam) {
  const MessageMapEntry* entry = GetMessageMap()->Find(WM_COMMAND, code, id);
  if (!entry) return false;
  entry->call(*this, wParam, lParam);
  return true;
}
