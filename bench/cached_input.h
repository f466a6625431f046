// Benchmark inputs, made once per name and size: making 64 MiB takes a while.
#pragma once

#include <cstddef>
#include <string>

namespace kaimoji_bench {

const std::string& CachedInput(const char* name, std::size_t size);

}  // namespace kaimoji_bench
