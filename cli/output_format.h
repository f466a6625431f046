// --format: how the records of a run are written. text is the window's
// blocks; tsv, csv and json are UTF-8 for batches, one record per message.
#pragma once

#include <string>
#include <vector>

#include "form_record.h"

namespace kaimoji_cli {

enum class OutputFormat { Text, Tsv, Csv, Json };

struct FormatSettings {
  bool mail_columns = false;  // Date, From and Subject columns (--mail)
};

// The window's "name:" / value blocks of every record; when there are
// several, each record is introduced by a line "==> FILE #N <==".
std::string TextOutput(const std::vector<FormRecord>& records);

std::string TableOutput(const std::vector<FormRecord>& records, OutputFormat format, const FormatSettings& settings);

std::string JsonOutput(const std::vector<FormRecord>& records, const FormatSettings& settings);

}  // namespace kaimoji_cli
