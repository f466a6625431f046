// CString's text handling, the same over every window system.
#include "platform/afx/CString.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/api/WinApi.h"

namespace {

// Null counts as length 0, so assigning null empties the string and appending it changes nothing.
int LengthOf(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// The length of the character at `at`: 2 for a lead byte with a byte after it.
int CharacterLength(const char* data, int length, int at) {
  // The bound on the second byte keeps a walk from stepping past the end: a lone lead byte at
  // index 4 of 5 counts as 1.
  return IsDBCSLeadByte(static_cast<BYTE>(data[at])) && at + 1 < length ? 2 : 1;
}

}  // namespace

CString::CString(const char* text) { Assign(text, LengthOf(text)); }
CString::CString(const char* bytes, int length) { Assign(bytes, length); }
CString::CString(const CString& other) { Assign(other.data_, other.length_); }

// The source is left null, 0, 0: a valid empty string that owns no buffer, so the two destructors
// free different things.
CString::CString(CString&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

CString& CString::operator=(const CString& other) {
  if (this != &other) Assign(other.data_, other.length_);
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    delete[] data_;
    data_ = std::exchange(other.data_, nullptr);
    length_ = std::exchange(other.length_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

CString& CString::operator=(const char* text) {
  Assign(text, LengthOf(text));
  return *this;
}

CString::~CString() { delete[] data_; }

// The buffer and its capacity stay for the next assignment.
void CString::Empty() {
  length_ = 0;
  if (data_) data_[0] = '\0';
}

CString::operator const char*() const { return data_ ? data_ : ""; }

char CString::GetAt(int index) const { return index >= 0 && index < length_ ? data_[index] : '\0'; }

CString& CString::operator+=(const char* text) {
  Append(text, LengthOf(text));
  return *this;
}

CString& CString::operator+=(const CString& other) {
  Append(other.data_, other.length_);
  return *this;
}

CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

// Stepping by whole characters matters because a trail byte can equal an ASCII one: in 0x83 0x5C
// the second byte is no backslash, and this skips it.
int CString::Find(char ch) const {
  for (int i = 0; i < length_; i += CharacterLength(data_, length_, i)) {
    if (data_[i] == ch) return i;
  }
  return -1;
}

int CString::Find(const char* text) const {
  int wanted = LengthOf(text);
  for (int i = 0; i + wanted <= length_; i += CharacterLength(data_, length_, i)) {
    if (std::memcmp(data_ + i, text, static_cast<std::size_t>(wanted)) == 0) return i;
    if (i == length_) break;
  }
  return -1;
}

int CString::FindOneOf(const char* characters) const {
  for (int i = 0; i < length_; i += CharacterLength(data_, length_, i)) {
    // strchr also matches its terminator, so without the first test a NUL byte inside the string
    // would count as found.
    if (data_[i] != '\0' && std::strchr(characters, data_[i])) return i;
  }
  return -1;
}

CString CString::Left(int count) const { return CString(data_, std::clamp(count, 0, length_)); }

CString CString::Mid(int first) const { return Mid(first, length_); }

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, length_);
  // Limited to what remains after first: Mid(2, 10) on 5 bytes gives the last 3.
  count = std::clamp(count, 0, length_ - first);
  return CString(data_ ? data_ + first : nullptr, count);
}

// Never returns null: Reserve allocates even for capacity 0 when there is no buffer yet.
char* CString::GetBuffer(int minimum) {
  Reserve(std::max(minimum, length_));
  return data_;
}

char* CString::GetBufferSetLength(int length) {
  length = std::max(length, 0);
  // Reserve comes before the new length is set because it copies length_ bytes of old text. Bytes
  // gained by growing are left for the caller to fill.
  Reserve(length);
  length_ = length;
  data_[length_] = '\0';
  return data_;
}

void CString::ReleaseBuffer(int length) {
  if (!data_) return;
  // Both ways stay within capacity_, even if the writer left no NUL: with capacity 8, a length of
  // 20 becomes 8.
  length_ = length < 0 ? static_cast<int>(strnlen(data_, static_cast<std::size_t>(capacity_))) : std::min(length, capacity_);
  data_[length_] = '\0';
}

void CString::Assign(const char* bytes, int length) {
  if (length <= 0) {
    Empty();
    return;
  }
  if (length > capacity_) {
    // Allocating first leaves the string untouched if this throws; freeing last lets bytes point
    // into the old buffer.
    char* fresh = AllocateBuffer(length);
    std::memcpy(fresh, bytes, static_cast<std::size_t>(length));
    delete[] data_;
    data_ = fresh;
    capacity_ = length;
  } else {
    // memmove, since bytes may be a later part of this same buffer.
    std::memmove(data_, bytes, static_cast<std::size_t>(length));
  }
  length_ = length;
  data_[length_] = '\0';
}

void CString::Append(const char* bytes, int length) {
  if (length <= 0) return;
  int needed = length_ + length;
  if (needed > capacity_) {
    // bytes may lie in the old buffer: copy before freeing it.
    int capacity = std::max(needed, capacity_ * 2);
    char* fresh = AllocateBuffer(capacity);
    if (length_ > 0) std::memcpy(fresh, data_, static_cast<std::size_t>(length_));
    std::memcpy(fresh + length_, bytes, static_cast<std::size_t>(length));
    delete[] data_;
    data_ = fresh;
    capacity_ = capacity;
  } else {
    std::memmove(data_ + length_, bytes, static_cast<std::size_t>(length));
  }
  length_ = needed;
  data_[length_] = '\0';
}

void CString::Reserve(int capacity) {
  // A null buffer is never enough, as even capacity 0 needs room for the NUL.
  if (data_ && capacity <= capacity_) return;
  char* fresh = AllocateBuffer(capacity);
  if (length_ > 0) std::memcpy(fresh, data_, static_cast<std::size_t>(length_));
  fresh[length_] = '\0';
  delete[] data_;
  data_ = fresh;
  capacity_ = capacity;
}
