/*
 * Clears the model's state between runs through each part's own reset, then restores default
 * dialog colours and screen size.
 */
#include "platform/model/WindowSystem.h"

namespace win {

void ResetWindowSystem() {
  ResetMessageBoxes();
  ResetSaveAsDialogs();
  ResetMessageQueue();
  ResetClipboard();
  ResetClipboardViewer();
  ResetDrops();
  ResetIcons();
  ResetFocus();
  ResetWindows();
  ResetGlobalHeap();
  SetDialogColors({});
  SetScreenSize(kDefaultScreen);
}

}  // namespace win
