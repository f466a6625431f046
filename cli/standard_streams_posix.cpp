/*
 * Standard streams need no preparation here; the terminal check asks isatty.
 */
#include "cli/standard_streams.h"

#include <unistd.h>

namespace kaimoji_cli {

void PrepareStandardStreams() {}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO); }

}  // namespace kaimoji_cli
