/*
 * Keeps one clipboard for the whole process, with blocks held by format and a set of formats
 * promised but not yet rendered. The program's calls and those of other programs share this state:
 * PutFromOutside opens it as an outsider, then goes through the same empty, set and close
 * functions. Changes only mark the state, and CloseClipboard announces them. GetClipboardData
 * turns a promise into a held block on first use.
 */
#include "platform/model/Clipboard.h"

#include <cstring>
#include <map>
#include <set>

#include "platform/model/ClipboardViewer.h"
#include "platform/model/FrontEnd.h"
#include "platform/model/GlobalHeap.h"
#include "platform/model/Window.h"

namespace win {
namespace {

struct Clipboard {
  bool open = false;
  bool openedFromOutside = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  bool changed = false;
  std::map<UINT, HGLOBAL> data;
  std::set<UINT> promised;  // another program's formats, rendered when asked for
};

Clipboard clipboard;

// Open by another program, by the program without a window, or by a window
// that still exists.
bool HeldOpen() {
  // An opener that was destroyed without closing no longer blocks others.
  return clipboard.open && (clipboard.openedFromOutside || !clipboard.opener || IsWindow(clipboard.opener));
}

void FreeData() {
  for (auto& [format, block] : clipboard.data) {
    // GlobalFree refuses a block the clipboard owns, so the mark has to go first.
    SetClipboardOwned(block, false);
    GlobalFree(block);
  }
  clipboard.data.clear();
  clipboard.promised.clear();
}

// A block of another program's, holding `bytes` (and a NUL after a text).
HGLOBAL OtherProgramBlock(UINT format, std::string_view bytes) {
  // A text of 3 bytes gets a block of 4, leaving room for the NUL.
  const std::size_t size = bytes.size() + (format == CF_TEXT ? 1 : 0);
  HGLOBAL block = AllocateForOtherProgram(size);
  char* data = static_cast<char*>(GlobalLock(block));
  // An empty view may carry no pointer at all, which memcpy must not see.
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// The promised format as the other program renders it now, kept once it came.
HGLOBAL Render(UINT format) {
  if (!clipboard.promised.count(format)) return nullptr;
  const std::optional<std::string> bytes = GetFrontEnd().RenderForOtherProgram(format);
  // The promise is kept when nothing comes, so the format stays available and a later call asks
  // again.
  if (!bytes) return nullptr;
  HGLOBAL block = OtherProgramBlock(format, *bytes);
  SetClipboardOwned(block, true);
  clipboard.data[format] = block;
  // The format now lives in data, so the next GetClipboardData returns this block without asking
  // the front end.
  clipboard.promised.erase(format);
  return block;
}

enum class Put { kData, kPromise, kNothing };

bool PutFromOutside(UINT format, std::string_view bytes, Put put) {
  if (HeldOpen()) return false;
  // Must be open before EmptyClipboard and SetClipboardData, which both refuse a closed clipboard.
  // The null opener then becomes the owner, so no window of the program owns these contents.
  clipboard.open = true;
  clipboard.openedFromOutside = true;
  clipboard.opener = nullptr;
  clipboard.changed = false;
  EmptyClipboard();
  if (put == Put::kData) SetClipboardData(format, OtherProgramBlock(format, bytes));
  if (put == Put::kPromise) clipboard.promised.insert(format);
  CloseClipboard();
  return true;
}

}  // namespace

bool SetClipboardFromOutside(UINT format, std::string_view bytes) { return PutFromOutside(format, bytes, Put::kData); }

bool PromiseClipboardFromOutside(UINT format) { return PutFromOutside(format, {}, Put::kPromise); }

bool EmptyClipboardFromOutside() { return PutFromOutside(0, {}, Put::kNothing); }

std::string ClipboardBytes(UINT format) {
  auto found = clipboard.data.find(format);
  if (found == clipboard.data.end()) return {};
  const char* bytes = static_cast<const char*>(GlobalLock(found->second));
  std::size_t size = GlobalSize(found->second);
  // The block's size bounds the search, so a text without a NUL is not read past its end.
  if (format == CF_TEXT) size = strnlen(bytes, size);
  std::string copy(bytes, size);
  GlobalUnlock(found->second);
  return copy;
}

void ResetClipboard() {
  FreeData();
  clipboard = {};
}

}  // namespace win

using win::clipboard;

BOOL OpenClipboard(HWND owner) {
  // The window that has it open may open it again; a different window gets FALSE.
  if (win::HeldOpen() && (clipboard.openedFromOutside || clipboard.opener != owner)) return FALSE;
  clipboard.open = true;
  clipboard.openedFromOutside = false;
  clipboard.opener = owner;
  clipboard.changed = false;
  return TRUE;
}

// A change is announced once the clipboard is closed again.
BOOL CloseClipboard() {
  if (!clipboard.open) return FALSE;
  // Closed before anyone is notified, so a viewer can open the clipboard from within its handler.
  clipboard.open = false;
  if (!clipboard.changed) return TRUE;
  clipboard.changed = false;
  // The front end hears only of the program's own changes; viewers are told in both cases.
  if (!clipboard.openedFromOutside) win::GetFrontEnd().ClipboardChanged();
  win::NotifyClipboardViewer();
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!clipboard.open) return FALSE;
  win::FreeData();
  clipboard.owner = clipboard.opener;
  clipboard.changed = true;
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
  if (!clipboard.open || GlobalSize(block) == 0) return nullptr;
  auto found = clipboard.data.find(format);
  // Setting the same block again must not free it, since it stays in use.
  if (found != clipboard.data.end() && found->second != block) {
    win::SetClipboardOwned(found->second, false);
    GlobalFree(found->second);
  }
  clipboard.data[format] = block;
  win::SetClipboardOwned(block, true);
  clipboard.changed = true;
  return block;
}

HGLOBAL GetClipboardData(UINT format) {
  if (!clipboard.open) return nullptr;
  auto found = clipboard.data.find(format);
  // A held block wins; only a format without one is looked up among the promises.
  return found == clipboard.data.end() ? win::Render(format) : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return clipboard.data.count(format) != 0 || clipboard.promised.count(format) != 0;
}

HWND GetClipboardOwner() { return IsWindow(clipboard.owner) ? clipboard.owner : nullptr; }
