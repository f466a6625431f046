// The run of kaimoji-decode with the mail path's options (--mail,
// --one-code, --ncr, --format, --bom): every input, every message in it,
// one record each, written in the chosen format. A message that holds no
// form data is named on standard error and left out; the run goes on.
#pragma once

#include "cli/options.h"

namespace kaimoji_cli {

// Returns the exit status: 0, or 1 when a message was left out or read only
// in part. Throws FileError and std::bad_alloc as the window's path does.
int RunMailPath(const Options& options, bool utf8_output);

}  // namespace kaimoji_cli
