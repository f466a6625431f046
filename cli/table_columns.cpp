#include "table_columns.h"

namespace kaimoji_cli {

TableColumns::TableColumns(const std::vector<FormRecord>& records, const FormatSettings& settings)
    : header_{"file", "message"}, source_columns_(settings.mail_columns ? 5 : 2) {
  if (settings.mail_columns) header_.insert(header_.end(), {"date", "from", "subject"});
  std::vector<std::string_view> names;
  std::unordered_map<std::string_view, std::size_t> seen;
  for (const FormRecord& record : records) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (seen.try_emplace(record.name(i), source_columns_ + names.size()).second) names.push_back(record.name(i));
    }
  }
  header_.insert(header_.end(), names.begin(), names.end());
  // The names in the records stay where they are while the table is written.
  column_of_ = std::move(seen);
}

}  // namespace kaimoji_cli
