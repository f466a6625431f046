#include "table_columns.h"

#include <unordered_map>
#include <unordered_set>

namespace kaimoji_cli {
namespace {

std::size_t SourceColumns(const FormatSettings& settings) { return settings.mail_columns ? 5 : 2; }

}  // namespace

Row HeaderRow(const std::vector<FormRecord>& records, const FormatSettings& settings) {
  Row header = {"file", "message"};
  if (settings.mail_columns) header.insert(header.end(), {"date", "from", "subject"});
  std::unordered_set<std::string> seen;
  for (const FormRecord& record : records) {
    for (const auto& field : record.fields) {
      if (seen.insert(field.first).second) header.push_back(field.first);
    }
  }
  return header;
}

Row RecordRow(const FormRecord& record, const Row& header, const FormatSettings& settings) {
  Row row = {record.file, std::to_string(record.message)};
  if (settings.mail_columns) row.insert(row.end(), {record.date, record.from, record.subject});
  std::unordered_map<std::string, std::string> cells;
  for (GroupedField& field : GroupedFields(record)) {
    std::string cell;
    for (std::size_t i = 0; i < field.values.size(); ++i) {
      if (i > 0) cell += "\r\n";
      cell += field.values[i];
    }
    cells.emplace(std::move(field.name), std::move(cell));
  }
  for (std::size_t column = SourceColumns(settings); column < header.size(); ++column) {
    const auto cell = cells.find(header[column]);
    row.push_back(cell == cells.end() ? std::string() : cell->second);
  }
  return row;
}

}  // namespace kaimoji_cli
