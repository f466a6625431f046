#include "cli/form_record.h"

#include <algorithm>
#include <unordered_map>

namespace kaimoji_cli {

void FormRecord::Add(std::string_view name, std::string_view value) {
  Put(name);
  EndName();
  Put(value);
  EndValue();
}

// At least doubled, so that a run of messages grows it a few times.
void FormRecord::Grow(std::size_t size) { text_.resize(std::max(used_ + size, 2 * text_.size())); }

bool FormRecord::NamesTogether() const {
  std::size_t end = 0;
  for (const Span& span : names_) {
    if (span.start != end) return false;
    end = span.end;
  }
  return true;
}

std::vector<std::size_t> FormRecord::FirstOfName() const {
  std::vector<std::size_t> first(size());
  std::unordered_map<std::string_view, std::size_t> seen;
  // try_emplace keeps an index already stored: names a, b, a give 0, 1, 0.
  for (std::size_t i = 0; i < size(); ++i) first[i] = seen.try_emplace(name(i), i).first->second;
  return first;
}

}  // namespace kaimoji_cli
