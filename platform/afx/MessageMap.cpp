/*
 * Resolves a message to its table entry by a linear search along the base links, which end at
 * null.
 */
#include "platform/afx/MessageMap.h"

const MessageMapEntry* MessageMap::Find(UINT message, UINT code, int id) const {
  for (const MessageMap* map = this; map; map = map->base) {
    for (const MessageMapEntry& entry : map->entries) {
      if (entry.message != message) continue;
      if (message != WM_COMMAND || (entry.code == code && entry.id == id)) return &entry;
    }
  }
  return nullptr;
}
