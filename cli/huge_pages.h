// A hint that a large block about to be filled at once should sit in huge
// pages, so filling 64 MiB takes 32 page faults instead of 16,384.
#pragma once

#include <cstddef>

namespace kaimoji_cli {

constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Only a hint: where the system says no, nothing changes.
void AskForHugePages(char* data, std::size_t size);

}  // namespace kaimoji_cli
