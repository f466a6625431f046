// The columns of --format tsv and csv: the source (file, message number),
// with --mail the mail's date, from and subject, then every field name in
// the order the run first met it. A cell of a repeated name holds its
// values on separate lines (CR LF between them).
#pragma once

#include <string>
#include <vector>

#include "form_record.h"
#include "output_format.h"

namespace kaimoji_cli {

using Row = std::vector<std::string>;

Row HeaderRow(const std::vector<FormRecord>& records, const FormatSettings& settings);

// The cells of one record under the header's columns.
Row RecordRow(const FormRecord& record, const Row& header, const FormatSettings& settings);

}  // namespace kaimoji_cli
