// The Kaimoji window system: a small in-process model of windows, messages,
// controls, dialogs, the clipboard, drops, message boxes, resources and the
// global heap, written for one program on one thread.
//
// The message pump. A window's handler runs when a message reaches it, in one
// of two ways. A sent message (SendMessage) is a plain nested call: the
// handler runs at once, inside whatever code sent it, and the sender goes on
// when it returns. A posted message (PostMessage) waits at the end of one
// queue and is dispatched by the modal loop, only after every handler that is
// running has returned to the loop. Each modal run (a dialog's DoModal, a
// message box, the Save-As dialog) turns its own loop, nested inside the
// handler that opened it: the loop dispatches posted messages, paints what
// needs it, and otherwise asks the front end for the next input: a click, a
// key, a drop, a change of the clipboard by another program. That input
// usually sends messages, so a sent notification runs inside the loop of an
// open message box, while the handler that opened the box waits for the
// answer. The loop ends when its run ends (EndDialog, an answer to the box),
// checked after every step.
//
// A front end (FrontEnd.h) supplies the input and shows the windows: the
// headless one drives tests, a graphical one shows real windows. The program
// logic is the same with either.
#pragma once

#include "platform/model/Clipboard.h"
#include "platform/model/ClipboardViewer.h"
#include "platform/model/Controls.h"
#include "platform/model/Dialog.h"
#include "platform/api/DialogTemplate.h"
#include "platform/model/Drop.h"
#include "platform/model/EditControl.h"
#include "platform/model/Focus.h"
#include "platform/model/FrontEnd.h"
#include "platform/model/GlobalHeap.h"
#include "platform/afx/HeapResource.h"
#include "platform/model/Icon.h"
#include "platform/model/Input.h"
#include "platform/model/MessageBox.h"
#include "platform/model/MessageLoop.h"
#include "platform/api/WinApi.h"
#include "platform/model/Paint.h"
#include "platform/model/Resources.h"
#include "platform/model/SaveAsDialog.h"
#include "platform/model/Screen.h"
#include "platform/api/WinApi.h"
#include "platform/model/Handles.h"
#include "platform/model/Window.h"

namespace win {

// Forgets every window, posted message, clipboard content, viewer, drop, open
// box, loaded icon and heap block; turns the allocation switch off and sets
// the screen back to its default. Registered resources stay. Handle
// counters go on (handles are never reused). For tests, between runs.
void ResetWindowSystem();

}  // namespace win
