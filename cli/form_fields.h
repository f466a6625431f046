// The fields of one form message as read, before any kanji code is applied:
// names and values are the bytes the browser sent, URL encoding undone. They
// live in one block that the object owns, each followed by a zero byte (the
// kanji code detection reads up to it), so reading a message of many fields
// costs one allocation, not two per field, and none once the room is big
// enough for the messages that come.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace kaimoji_cli {

struct FormField {
  std::string_view name;
  std::string_view value;
  // Known, where the reader saw it at no cost, to be 7-bit text without
  // ESC or "&": its kanji code reading is then plain ASCII without a scan.
  // False says nothing.
  bool plain_name = false;
};

class FormFields {
 public:
  std::vector<FormField> fields;
  // 0: every field was read. Otherwise the number (from 1) of the field
  // without "=" that ended the form data; the fields before it are kept.
  std::size_t bad_field = 0;

  // No fields; the room of the fields and the block stays for the next
  // message.
  void Clear() {
    fields.clear();
    bad_field = 0;
  }

  // The block the names and values are written into, of size bytes; taken
  // once, before the first field is added. A block from a message before is
  // used again when it is big enough.
  char* Block(std::size_t size) {
    if (size > block_size_) {
      block_ = std::make_unique_for_overwrite<char[]>(size);
      block_size_ = size;
    }
    return block_.get();
  }

 private:
  std::unique_ptr<char[]> block_;
  std::size_t block_size_ = 0;
};

}  // namespace kaimoji_cli
