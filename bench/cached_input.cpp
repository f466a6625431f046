/*
 * Builds each text on its first request and keeps it in a function-local map until the program
 * ends. A map never moves its elements, so references handed out earlier stay valid as other texts
 * are added.
 */
#include "bench/cached_input.h"

#include <map>
#include <utility>

#include "bench/inputs.h"
#include "bench/text_view.h"
#include "engine/form_decoder.h"

namespace kaimoji_bench {

const std::string& CachedInput(const char* name, std::size_t size) {
  static std::map<std::pair<std::string, std::size_t>, std::string> made;
  // The key holds a copy of the name, so equal names at different addresses share one entry.
  auto [it, fresh] = made.try_emplace({name, size});
  if (fresh) it->second = InputByName(name, size);
  return it->second;
}

const std::string& CachedDisplayText(const char* name, std::size_t size) {
  static std::map<std::pair<std::string, std::size_t>, std::string> shown;
  auto [it, fresh] = shown.try_emplace({name, size});
  if (fresh) {
    const std::string& input = CachedInput(name, size);
    TextView view;
    jconv::DecodeFormMessage(input, view);
    it->second = view.text.empty() ? input : std::move(view.text);
  }
  return it->second;
}

}  // namespace kaimoji_bench
