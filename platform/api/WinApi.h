// The window system's plain types: integers of fixed meaning, handles, and the
// packing helpers for message parameters.
//
// Handles are opaque pointers that hold small numbers: 1, 2, 3, ... counted
// per kind of handle and never reused while the program runs. A window handle
// stays below 0x10000, so it arrives whole where a message carries one in the
// low word of lParam (see Window.h). Handles are never dereferenced.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

struct HWND__;
struct HGLOBAL__;
struct HDROP__;
struct HICON__;
struct HDC__;
struct HINSTANCE__;
struct HRSRC__;
using HWND = HWND__*;            // a window
using HGLOBAL = HGLOBAL__*;      // a block of the global heap (also a loaded resource)
using HDROP = HDROP__*;          // the file names of one drop
using HICON = HICON__*;          // a loaded icon
using HDC = HDC__*;              // a device context between BeginPaint and EndPaint
using HINSTANCE = HINSTANCE__*;  // the program (there is only one)
using HRSRC = HRSRC__*;          // a found resource, before it is loaded

// The number inside a handle, and a handle made from a number.
inline std::uintptr_t HandleValue(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }
template <class Handle>
Handle HandleFromValue(std::uintptr_t value) { return reinterpret_cast<Handle>(value); }

// Message parameters that carry a window handle.
inline WPARAM HwndToWParam(HWND hwnd) { return HandleValue(hwnd); }
inline HWND HwndFromWParam(WPARAM wParam) { return HandleFromValue<HWND>(wParam); }
inline HWND HwndFromLowWord(LPARAM lParam) { return HandleFromValue<HWND>(static_cast<std::uintptr_t>(lParam) & 0xFFFF); }

inline constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline constexpr DWORD MAKELONG(unsigned low, unsigned high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
inline constexpr LPARAM MAKELPARAM(unsigned low, unsigned high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
inline constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) { return MAKELONG(low, high); }
// The low word of lParam that carries a window handle.
inline LPARAM HwndToLowWord(HWND hwnd) { return MAKELPARAM(static_cast<unsigned>(HandleValue(hwnd)), 0); }

inline constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

struct POINT {
  int x = 0;
  int y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Left and top inside, right and bottom just outside.
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const RECT&, const RECT&) = default;
};
