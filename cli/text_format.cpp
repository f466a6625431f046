// --format text: the blocks the window shows, message after message.
#include "output_format.h"

namespace kaimoji_cli {

std::string TextOutput(const std::vector<FormRecord>& records) {
  std::string out;
  for (const FormRecord& record : records) {
    if (records.size() > 1) out += "==> " + record.file + " #" + std::to_string(record.message) + " <==\r\n\r\n";
    for (std::size_t i = 0; i < record.size(); ++i) {
      out += record.name(i);
      out += ":\r\n";
      out += record.value(i);
      out += "\r\n\r\n";
    }
  }
  return out;
}

}  // namespace kaimoji_cli
