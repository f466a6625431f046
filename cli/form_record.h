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
  // The source and the mail's header are views of what the caller keeps
  // until the record is written (the writers copy them then), so that a
  // message costs no copy or swap of them.
  std::string_view file;     // as given on the command line ("-": standard input)
  std::size_t message = 1;   // from 1 within its file
  std::string_view date, from, subject;  // UTF-8; empty without --mail
  std::string_view code;     // the message's code, or "per value": a name the program keeps

  // The names and values, one after another.
  std::string_view text() const { return std::string_view(text_.data(), used_); }
  // Adding a field: the name's bytes, then the value's, are written in
  // place after text(), at Room(size), where up to size bytes may go, and
  // kept with Keep(length), or copied there by Put; EndName and EndValue
  // mark where each ends. Written so, a short name costs a few stores, not
  // a string append and a call of memcpy. The names of a message may also
  // come first, each ended by EndName, then its values in the same order,
  // each ended by EndValue: the names then lie together (NamesTogether).
  char* Room(std::size_t size) {
    if (text_.size() - used_ < size) Grow(size);
    return text_.data() + used_;
  }
  void Keep(std::size_t length) { used_ += length; }
  void Put(std::string_view bytes) {
    CopyBytes(bytes, Room(bytes.size()));
    used_ += bytes.size();
  }
  void EndName() { End(names_); }
  void EndValue() { End(values_); }
  // A name and its value in one call.
  void Add(std::string_view name, std::string_view value);
  // No fields any more; the room stays for the next message.
  void ClearFields() {
    names_.clear();
    values_.clear();
    used_ = start_ = 0;
  }

  // Where a name or a value lies in text().
  struct Span {
    std::size_t start, end;
  };

  std::size_t size() const { return values_.size(); }
  std::string_view name(std::size_t i) const { return Part(names_[i]); }
  std::string_view value(std::size_t i) const { return Part(values_[i]); }
  // The names' spans, one a field, in order.
  const std::vector<Span>& name_spans() const { return names_; }
  // Whether each name starts where the one before ends, the first at the
  // start of text(): then the names are text().substr(0, the last one's end).
  bool NamesTogether() const;

  // For every field, the index of the first field of the same name; a
  // repeated name (a group of check boxes) keeps each of its values.
  std::vector<std::size_t> FirstOfName() const;

 private:
  // Spans lie within the text written: no bounds check.
  std::string_view Part(Span span) const { return std::string_view(text_.data() + span.start, span.end - span.start); }
  void End(std::vector<Span>& spans) {
    spans.push_back({start_, used_});
    start_ = used_;
  }

  void Grow(std::size_t size);

  std::string text_;  // used_ bytes of it written, the rest room
  std::vector<Span> names_, values_;
  std::size_t used_ = 0, start_ = 0;  // start_: of the name or value being written
};

}  // namespace kaimoji_cli
