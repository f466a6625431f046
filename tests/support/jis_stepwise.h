// The JIS conversion written text by text: one SkipESCSeq (which moves the
// rest of the text) per ESC, the way the conversion reads when each removal
// really shifts the source. JIS2ShiftJIS must give exactly its result in one
// pass; the engine's tests and the JIS fuzz target both hold it to that.
#pragma once

#include <string>

namespace kaimoji_test {

// Converts the text at source, changing it as JIS2ShiftJIS does; returns the
// Shift-JIS bytes.
std::string JisStepwise(char* source);

}  // namespace kaimoji_test
