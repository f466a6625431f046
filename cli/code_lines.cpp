/*
 * Formats each value code as the decoder reports it, taking its name from KanjiCodeName.
 */
#include "cli/code_lines.h"

#include <cstdio>

#include "engine/jconv.h"

namespace kaimoji_cli {

void CodeLines::OnValueCode(std::size_t field, int code) {
  std::fprintf(stderr, "field %zu: %d %s\n", field, code, jconv::KanjiCodeName(code));
}

}  // namespace kaimoji_cli
