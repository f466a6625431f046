// The window system as the application and the framework see it: its
// functions, messages, types and constants, with the names, signatures and
// numbers the real system gives them (its 64-bit form, code page 932 bytes).
//
// On Windows this is the system's own headers. Elsewhere the same names are
// declared here and implemented by the in-process model (platform/model/),
// which keeps the real meanings: a window handle is a whole pointer-sized
// value wherever a message carries one, EM_SETSEL takes the start in wParam
// and the end in lParam, and so on. Code that compiles against this header
// alone compiles against both.
#pragma once

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>

#else

#include <cstddef>
#include <cstdint>

// Plain types.
using BOOL = int;
using INT = int;
using CHAR = char;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles: opaque pointers, never dereferenced. A block of the global heap
// (HGLOBAL) is a plain HANDLE, as are clipboard data.
using HANDLE = void*;
struct HWND__;
struct HDROP__;
struct HICON__;
struct HDC__;
struct HINSTANCE__;
struct HRSRC__;
using HWND = HWND__*;            // a window
using HGLOBAL = HANDLE;          // a block of the global heap (also a loaded resource)
using HDROP = HDROP__*;          // the file names of one drop
using HICON = HICON__*;          // a loaded icon
using HDC = HDC__*;              // a device context between BeginPaint and EndPaint
using HINSTANCE = HINSTANCE__*;  // the program (there is only one)
using HMODULE = HINSTANCE;
using HRSRC = HRSRC__*;          // a found resource, before it is loaded

inline constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline constexpr DWORD MAKELONG(unsigned low, unsigned high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
inline constexpr LPARAM MAKELPARAM(unsigned low, unsigned high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
inline constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) { return MAKELONG(low, high); }

inline constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

// A resource named by number instead of by a string.
#define MAKEINTRESOURCE(id) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(name) ((reinterpret_cast<ULONG_PTR>(name) >> 16) == 0)

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

// Left and top inside, right and bottom just outside.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;

// Messages. WM_COMMAND carries the control or command id in the low word of
// wParam, the notification code in the high word, and the control's handle
// in lParam (0 for a command that no control sent). WM_CHANGECBCHAIN carries
// the window that leaves in wParam and the window that follows it in lParam.
// WM_DROPFILES carries the drop handle in wParam.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_DRAWCLIPBOARD = 0x0308;
inline constexpr UINT WM_CHANGECBCHAIN = 0x030D;
inline constexpr UINT WM_USER = 0x0400;

// Edit control messages. EM_SETSEL: wParam the start, lParam the end of the
// selection; an end of -1 is the end of the text, a start of -1 removes the
// selection (the caret stays), positions past the end are the end. It does
// not scroll: EM_SCROLLCARET does. EM_REPLACESEL: wParam TRUE when the change
// can be undone, lParam the NUL-terminated text; the caret follows it and is
// scrolled into view.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

// Notification codes in the high word of WM_COMMAND's wParam.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT EN_CHANGE = 0x0300;

// Commands that end a dialog, and the answers of message boxes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Virtual keys.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F4 = 0x73;

// Modifier keys.
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;

// Window and control styles.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_GROUP = 0x00020000;       // on a control
inline constexpr DWORD WS_TABSTOP = 0x00010000;     // on a control
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000; // on a top-level window
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000; // on a top-level window

inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;

inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_TYPEMASK = 0x001F;

// Windows. SendMessage runs the window's handler now, nested inside the
// caller, and returns its result; 0 for a handle that is no window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the window's loop; FALSE for a handle that is no window.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window class's own handling.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_DESTROY to the window, then to each child; then the handles are no windows.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // TRUE if it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int command);    // TRUE if it was visible before
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
HWND GetParent(HWND hwnd);                  // the parent of a child, the owner of a top-level window
HWND GetDlgItem(HWND dialog, int id);       // the child with that id, or null
int GetDlgCtrlID(HWND hwnd);
// Window text in bytes; the length has no terminator.
int GetWindowTextLength(HWND hwnd);
// Copies at most max - 1 bytes and a NUL; returns the bytes copied.
int GetWindowText(HWND hwnd, LPSTR buffer, int max);
BOOL SetWindowText(HWND hwnd, LPCSTR text);  // replaces all the text
BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, LPRECT rect);  // (0, 0, width, height)
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

BOOL EqualRect(const RECT* a, const RECT* b);

// Focus and activation; each returns the window that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// The screen.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// Painting, between BeginPaint and EndPaint.
inline constexpr int MM_TEXT = 1;
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);  // sends WM_PAINT now if the window needs it
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
int SetMapMode(HDC dc, int mode);

// Dialogs: ends a modal run with `result` once the running handler returns.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The clipboard: one opener at a time; data by format, the clipboard's once set.
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block for a format, to lock and read but not to free.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

// The clipboard-viewer chain: the system knows the first viewer; each viewer
// keeps its own next one and passes WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on.
HWND SetClipboardViewer(HWND hwnd);  // returns the viewer that was first
BOOL ChangeClipboardChain(HWND remove, HWND next);
HWND GetClipboardViewer();

// Files dropped on a window.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF: the number of files. With a null buffer: the length
// of name `index`. Otherwise copies at most size - 1 bytes of it and a NUL
// and returns the bytes copied.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
void DragFinish(HDROP drop);

// Message boxes and beeps.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONMASK = 0x00F0;
// A modal box owned by `owner`; returns the answer. A null caption shows "Error".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);  // 0: the default sound

// The common Save-As dialog's flags.
inline constexpr DWORD OFN_READONLY = 0x0001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x0004;

// The global heap: movable, zero-filled blocks reached through handles.
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);
LPVOID GlobalLock(HGLOBAL block);     // counts a lock
BOOL GlobalUnlock(HGLOBAL block);     // TRUE while the block is still locked
HGLOBAL GlobalHandle(LPCVOID pointer);  // the block a locked pointer belongs to
HGLOBAL GlobalFree(HGLOBAL block);    // null on success
SIZE_T GlobalSize(HGLOBAL block);

// Resources. A loaded resource needs no unlocking: UnlockResource is kept for
// old code and does nothing, as on the real system.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max);
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
BOOL FreeResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
#define UnlockResource(loaded) ((void)(loaded), 0)

// Icons.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);  // a number through MAKEINTRESOURCE
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// String routines of code page 932 (Shift-JIS).
int lstrlen(LPCSTR text);                        // bytes before the NUL
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
// Formats like printf (%s, %d, %u, %x, %c, %%) into at most size - 1 bytes and
// a NUL, cutting what does not fit; returns the bytes written.
int wnsprintf(LPSTR buffer, int size, LPCSTR format, ...) __attribute__((format(printf, 3, 4)));
BOOL IsDBCSLeadByte(BYTE byte);  // 0x81-0x9F or 0xE0-0xFC
// The next character: two bytes on for a lead byte followed by a byte other
// than NUL, one otherwise; the text itself at its terminator.
LPSTR CharNext(LPCSTR text);
#define AnsiNext CharNext

#endif
