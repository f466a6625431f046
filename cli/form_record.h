// One decoded form message as the output formats see it: its source, the
// mail's Date, From and Subject, its code, and its fields in the order they
// came, names and values in the output's code. The names and values are
// kept one after another in one string, so a record costs a few
// allocations however many fields it has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ascii_text.h"

namespace kaimoji_cli {

class FormRecord {
 public:
  std::string file;          // as given on the command line ("-": standard input)
  std::size_t message = 1;   // from 1 within its file
  std::string date, from, subject;  // UTF-8; empty without --mail
  std::string code;          // the message's code, or "per value"

  // The names and values, one after another.
  std::string_view text() const { return std::string_view(text_.data(), used_); }
  // Adding a field: the name's bytes, then the value's, are written in
  // place after text(), at Room(size), where up to size bytes may go, and
  // kept with Keep(length), or copied there by Put; EndName and EndValue
  // mark where each ends. Written so, a short name costs a few stores, not
  // a string append and a call of memcpy.
  char* Room(std::size_t size) {
    if (text_.size() - used_ < size) Grow(size);
    return text_.data() + used_;
  }
  void Keep(std::size_t length) { used_ += length; }
  void Put(std::string_view bytes) {
    CopyBytes(bytes, Room(bytes.size()));
    used_ += bytes.size();
  }
  void EndName() { name_end_ = used_; }
  void EndValue() { spans_.push_back({start_, name_end_, used_}); start_ = used_; }
  // The same in one call.
  void Add(std::string_view name, std::string_view value);
  // No fields any more; the room stays for the next message.
  void ClearFields() {
    spans_.clear();
    used_ = start_ = name_end_ = 0;
  }

  std::size_t size() const { return spans_.size(); }
  std::string_view name(std::size_t i) const { return Part(spans_[i].start, spans_[i].name_end); }
  std::string_view value(std::size_t i) const { return Part(spans_[i].name_end, spans_[i].end); }

  // For every field, the index of the first field of the same name; a
  // repeated name (a group of check boxes) keeps each of its values.
  std::vector<std::size_t> FirstOfName() const;

 private:
  struct Span {
    std::size_t start, name_end, end;
  };
  std::string_view Part(std::size_t begin, std::size_t end) const {
    return std::string_view(text_).substr(begin, end - begin);
  }

  void Grow(std::size_t size);

  std::string text_;  // used_ bytes of it written, the rest room
  std::vector<Span> spans_;
  std::size_t used_ = 0, start_ = 0, name_end_ = 0;
};

}  // namespace kaimoji_cli
