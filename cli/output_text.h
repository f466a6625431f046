// Writing the result: to standard output, or to a file that is replaced only
// once the whole text is in a new file beside it, so a failed write (a full
// disk, say) never leaves a cut-off file behind.
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

// path empty: standard output. Throws FileError.
void WriteOutputText(const std::string& path, std::string_view text);

}  // namespace kaimoji_cli
