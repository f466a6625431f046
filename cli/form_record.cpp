/*
 * Adds whole fields to a record and finds the fields that share a name.
 */
#include "cli/form_record.h"

#include <unordered_map>

namespace kaimoji_cli {

void FormRecord::Add(std::string_view name, std::string_view value) {
  text_ += name;
  EndName();
  text_ += value;
  EndValue();
}

std::vector<std::size_t> FormRecord::FirstOfName() const {
  std::vector<std::size_t> first(size());
  std::unordered_map<std::string_view, std::size_t> seen;
  // try_emplace keeps an index already stored: names a, b, a give 0, 1, 0.
  for (std::size_t i = 0; i < size(); ++i) first[i] = seen.try_emplace(name(i), i).first->second;
  return first;
}

}  // namespace kaimoji_cli
