/*
 * Converts between UTF-8 and UTF-16 by measuring first and filling second, and builds file errors
 * whose system reason passes through the same conversion to UTF-8.
 */
#include "cli/windows_text.h"

#include <windows.h>

namespace kaimoji_cli {

std::wstring WideFromUtf8(std::string_view text) {
  // The system call rejects a length of zero, so empty text never reaches it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With no output buffer the call only returns the units needed; the explicit length keeps a
  // terminator out of that count.
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

FileError MakeWindowsFileError(const std::string& action, const std::string& name, unsigned long error) {
  wchar_t* reason = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
  // A failed lookup leaves length 0, hence an empty view.
  std::wstring_view text(reason ? reason : L"", length);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.remove_suffix(1);
  // Error 5 without a system text gives "error 5". The text is copied here because the view points
  // into the buffer freed next.
  std::string why = text.empty() ? "error " + std::to_string(error) : Utf8FromWide(text);
  LocalFree(reason);
  return FileError("cannot " + action + " " + name + ": " + why);
}

}  // namespace kaimoji_cli
