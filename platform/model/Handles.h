// The numbers inside the model's handles.
//
// Handles are opaque pointers that hold small numbers: 1, 2, 3, ... counted
// per kind of handle and never reused while the program runs. Handles are
// never dereferenced.
#pragma once

#include <cstdint>

#include "platform/api/WinApi.h"

// The number inside a handle, and a handle made from a number.
inline std::uintptr_t HandleValue(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }
template <class Handle>
Handle HandleFromValue(std::uintptr_t value) { return reinterpret_cast<Handle>(value); }

// Message parameters that carry a window handle: the whole handle, in
// wParam or in lParam.
inline WPARAM HwndToWParam(HWND hwnd) { return reinterpret_cast<WPARAM>(hwnd); }
inline LPARAM HwndToLParam(HWND hwnd) { return reinterpret_cast<LPARAM>(hwnd); }
inline HWND HwndFromWParam(WPARAM wParam) { return reinterpret_cast<HWND>(wParam); }
inline HWND HwndFromLParam(LPARAM lParam) { return reinterpret_cast<HWND>(lParam); }

// A rectangle's size.
inline int Width(const RECT& rect) { return rect.right - rect.left; }
inline int Height(const RECT& rect) { return rect.bottom - rect.top; }
