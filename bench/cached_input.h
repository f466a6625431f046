// Benchmark inputs and their display texts, made once per name and size:
// making 64 MiB takes a while.
#pragma once

#include <cstddef>
#include <string>

namespace kaimoji_bench {

const std::string& CachedInput(const char* name, std::size_t size);

// The text the decoder shows for that input: what the "EUC to SJIS" button
// and the UTF-8 output convert. A plain text, which the decoder shows
// nothing of, is taken as it is.
const std::string& CachedDisplayText(const char* name, std::size_t size);

}  // namespace kaimoji_bench
