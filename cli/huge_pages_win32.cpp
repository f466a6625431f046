#include "cli/huge_pages.h"

namespace kaimoji_cli {

// Windows gives large pages only to programs holding the lock-pages
// privilege, and only for blocks of their own allocation: nothing to hint.
void AskForHugePages(char*, std::size_t) {}

}  // namespace kaimoji_cli
