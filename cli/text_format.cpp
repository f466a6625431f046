// --format text: the blocks the window shows, message after message.
#include "output_format.h"

namespace kaimoji_cli {

std::string TextOutput(const std::vector<FormRecord>& records) {
  std::string out;
  for (const FormRecord& record : records) {
    if (records.size() > 1) out += "==> " + record.file + " #" + std::to_string(record.message) + " <==\r\n\r\n";
    for (const auto& [name, value] : record.fields) {
      out += name;
      out += ":\r\n";
      out += value;
      out += "\r\n\r\n";
    }
  }
  return out;
}

}  // namespace kaimoji_cli
