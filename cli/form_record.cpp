#include "form_record.h"

#include <unordered_map>

namespace kaimoji_cli {

std::vector<GroupedField> GroupedFields(const FormRecord& record) {
  std::vector<GroupedField> grouped;
  std::unordered_map<std::string, std::size_t> index;
  for (const auto& [name, value] : record.fields) {
    const auto [it, added] = index.try_emplace(name, grouped.size());
    if (added) grouped.push_back({name, {}});
    grouped[it->second].values.push_back(value);
  }
  return grouped;
}

}  // namespace kaimoji_cli
