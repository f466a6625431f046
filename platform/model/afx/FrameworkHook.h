// How the framework's objects sit in front of the model's windows.
#pragma once

#include "platform/model/Window.h"

class CWnd;

namespace afxmodel {

// The hook that hands a window's messages to `wnd` (AfxCallWndProc); it
// lives as long as the object.
win::WindowHook* HookOf(CWnd& wnd);

// The framework object behind a hook, or null for none or another hook.
CWnd* ObjectOf(const win::WindowHook* hook);

}  // namespace afxmodel
