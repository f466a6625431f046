/*
 * Keeps each generated text in a function-local static map, whose nodes never move, so returned
 * references stay valid as entries are added.
 */
#include "bench/cached_input.h"

#include <map>
#include <utility>

#include "bench/inputs.h"

namespace kaimoji_bench {

const std::string& CachedInput(const char* name, std::size_t size) {
  static std::map<std::pair<std::string, std::size_t>, std::string> made;
  auto [it, fresh] = made.try_emplace({name, size});
  if (fresh) it->second = InputByName(name, size);
  return it->second;
}

}  // namespace kaimoji_bench
