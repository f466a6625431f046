// The columns of --format tsv and csv: the source (file, message number),
// with --mail the mail's date, from and subject, then every field name in
// the order the run first met it. A cell of a repeated name holds its
// values on separate lines (CR LF between them).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "form_record.h"
#include "output_format.h"

namespace kaimoji_cli {

class TableColumns {
 public:
  TableColumns(const std::vector<FormRecord>& records, const FormatSettings& settings);

  const std::vector<std::string>& header() const { return header_; }

  // Calls part(text) for each part of each cell of the record's row, in
  // column order, and end_cell() after each cell.
  template <typename Part, typename End>
  void ForEachCell(const FormRecord& record, Part part, End end_cell);

 private:
  std::vector<std::string> header_;
  std::size_t source_columns_;
  std::unordered_map<std::string_view, std::size_t> column_of_;  // views into header_'s names
  std::vector<std::size_t> first_, last_, next_;                  // reused from row to row
};

template <typename Part, typename End>
void TableColumns::ForEachCell(const FormRecord& record, Part part, End end_cell) {
  const std::string number = std::to_string(record.message);
  const std::string* const source[] = {&record.file, &number, &record.date, &record.from, &record.subject};
  for (std::size_t i = 0; i < source_columns_; ++i) {
    part(*source[i]);
    end_cell();
  }
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  first_.assign(header_.size(), kNone);
  last_.assign(header_.size(), kNone);
  next_.assign(record.size(), kNone);
  for (std::size_t i = 0; i < record.size(); ++i) {
    const std::size_t column = column_of_.at(record.name(i));
    if (first_[column] == kNone) {
      first_[column] = i;
    } else {
      next_[last_[column]] = i;
    }
    last_[column] = i;
  }
  for (std::size_t column = source_columns_; column < header_.size(); ++column) {
    for (std::size_t i = first_[column]; i != kNone; i = next_[i]) {
      if (i != first_[column]) part("\r\n");
      part(record.value(i));
    }
    end_cell();
  }
}

}  // namespace kaimoji_cli
