// The program's identity: its module name and description, and its version
// data (file and product version, one string block in U.S. English,
// Windows Latin-1).
#pragma once

#include <array>
#include <string_view>

#include "platform/api/WinApi.h"

namespace resources {

struct VersionString {
  std::string_view key;
  std::string_view value;
};

struct VersionInfo {
  std::string_view moduleName;
  std::string_view moduleDescription;
  std::array<WORD, 4> fileVersion;
  std::array<WORD, 4> productVersion;
  std::string_view fileType;
  std::string_view operatingSystem;
  DWORD fileFlags;
  WORD language;
  WORD codePage;
  std::array<VersionString, 8> strings;
};

inline constexpr VersionInfo kVersionInfo{
    .moduleName = "KAIMOJI",
    .moduleDescription = "KAIMOJI v1.1.2 95/09/18",
    .fileVersion = {1, 0, 0, 1},
    .productVersion = {1, 0, 0, 1},
    .fileType = "application",
    .operatingSystem = "16-bit Windows",
    .fileFlags = 0,
    .language = 0x0409,
    .codePage = 0x04E4,
    .strings = {{
        {"CompanyName", ""},
        {"FileDescription", "KAIMOJI MFC Application"},
        {"FileVersion", "1.0.001"},
        {"InternalName", "KAIMOJI"},
        {"LegalCopyright", ""},
        {"OriginalFilename", "KAIMOJI.EXE"},
        {"ProductName", "KAIMOJI"},
        {"ProductVersion", "1.0.001"},
    }},
};

}  // namespace resources
