// A folder's files, as a Maildir's new/ and cur/ are read. Listing a folder
// is the system's business: one file per system, the Windows one through
// UTF-16 so that any folder name works, not only those of the ANSI code page.
#pragma once

#include <string>
#include <vector>

namespace kaimoji_cli {

bool IsFolder(const std::string& path);

// folder + "/" + name for each regular file of the folder whose name does not
// start with ".", in the names' byte order. Throws FileError when the folder
// cannot be read.
std::vector<std::string> FilesOf(const std::string& folder);

}  // namespace kaimoji_cli
