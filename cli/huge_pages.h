// A hint that a large block about to be filled at once should sit in huge
// pages, so filling 64 MiB takes 32 page faults instead of 16,384.
#pragma once

#include <cstddef>

namespace kaimoji_cli {

// Only a hint: where the system says no, nothing changes.
void AskForHugePages(char* data, std::size_t size);

}  // namespace kaimoji_cli
