// The parts of a multipart/* body: the text between "--BOUNDARY" lines up
// to "--BOUNDARY--". Each part is a mail of its own (header, empty line,
// body).
#pragma once

#include <string_view>
#include <vector>

namespace kaimoji_cli {

struct Multipart {
  std::vector<std::string_view> parts;
  bool unterminated = false;  // the closing boundary never came: the last part runs to the end
};

// A body without any boundary line has no parts and is unterminated.
Multipart SplitMultipart(std::string_view body, std::string_view boundary);

}  // namespace kaimoji_cli
