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

}  // namespace win32_test
