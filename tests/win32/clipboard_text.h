// The real clipboard as another program uses it, from the test's thread.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win32_test {

// Puts exactly these bytes (and a NUL) on the clipboard as CF_TEXT.
void SetClipboardText(const std::string& bytes);
// Puts a picture on the clipboard: no text format at all.
void SetClipboardPicture();
// The clipboard's CF_TEXT up to its NUL; none when it holds no text.
std::optional<std::string> ClipboardText();
// The clipboard's CF_TEXT once its sequence number has moved past
// `sequence`. The wait never opens the clipboard: a poll that held it open
// could make the program's own OpenClipboard fail, and its Copy with it.
std::optional<std::string> ClipboardTextAfter(DWORD sequence);

}  // namespace win32_test
