// The fields of one form message as read, before any kanji code is applied:
// names and values are the bytes the browser sent, URL encoding undone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kaimoji_cli {

struct FormField {
  std::string name;
  std::string value;
};

struct FormFields {
  std::vector<FormField> fields;
  // 0: every field was read. Otherwise the number (from 1) of the field
  // without "=" that ended the form data; the fields before it are kept.
  std::size_t bad_field = 0;
};

}  // namespace kaimoji_cli
