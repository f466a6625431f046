// CString: a byte string that owns its buffer. Every buffer it takes counts
// against the global heap's failure switch; a failed allocation throws
// CMemoryException and leaves the string as it was. Positions and lengths are
// in bytes. Searches walk the text one code page 932 character at a time (a
// lead byte and the byte after it are one character; a lead byte at the very
// end is one by itself) and match only at the start of a character; a search
// that finds nothing gives -1.
#pragma once

#include <cstddef>

#include "platform/api/WinApi.h"

class CString {
 public:
  CString() = default;
  CString(const char* text);  // NOLINT: converts like the framework's
  CString(const char* bytes, int length);
  CString(const CString& other);
  CString(CString&& other) noexcept;
  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const char* text);
  ~CString();

  int GetLength() const { return length_; }
  BOOL IsEmpty() const { return length_ == 0; }
  void Empty();
  operator const char*() const;  // NOLINT: the NUL-terminated bytes
  char GetAt(int index) const;
  char operator[](int index) const { return GetAt(index); }

  CString& operator+=(const char* text);
  CString& operator+=(const CString& other);
  CString& operator+=(char ch);

  int Find(char ch) const;
  int Find(const char* text) const;
  int FindOneOf(const char* characters) const;
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  // A buffer of at least `minimum` bytes plus a NUL to write into, holding
  // the current text; ReleaseBuffer then takes its length (-1: up to the NUL).
  char* GetBuffer(int minimum);
  // A buffer of exactly `length` bytes plus a NUL; the string is that long.
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int length = -1);

  // Loads string `id` of the program's string table; FALSE (and empty) when missing.
  BOOL LoadString(UINT id);

 private:
  void Assign(const char* bytes, int length);
  void Append(const char* bytes, int length);
  void Reserve(int capacity);  // keeps the text; throws CMemoryException
  // A buffer of capacity + 1 bytes to free with delete[]; throws
  // CMemoryException. Each window system gives its own (the model's counts
  // against its failure switch).
  static char* AllocateBuffer(int capacity);

  char* data_ = nullptr;  // null while empty and unallocated
  int length_ = 0;
  int capacity_ = 0;      // bytes before the NUL's place
};
