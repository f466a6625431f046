// --format csv (RFC 4180) and tsv: one header row, one row per message, CR LF
// after each. A CSV cell is quoted when it holds ",", a quote, CR or LF; a
// TSV cell when it holds a tab, a quote, CR or LF, as spreadsheet programs
// read TSV. Quotes inside are doubled; line breaks stay inside the quotes.
#include <algorithm>

#include "output_format.h"
#include "table_columns.h"

namespace kaimoji_cli {
namespace {

void AppendCell(std::string& out, const std::string& cell, char separator) {
  const bool plain = std::none_of(cell.begin(), cell.end(), [separator](char c) {
    return c == separator || c == '"' || c == '\r' || c == '\n';
  });
  if (plain) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendRow(std::string& out, const Row& row, char separator) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += separator;
    AppendCell(out, row[i], separator);
  }
  out += "\r\n";
}

}  // namespace

std::string TableOutput(const std::vector<FormRecord>& records, OutputFormat format, const FormatSettings& settings) {
  const char separator = format == OutputFormat::Tsv ? '\t' : ',';
  const Row header = HeaderRow(records, settings);
  std::string out;
  AppendRow(out, header, separator);
  for (const FormRecord& record : records) AppendRow(out, RecordRow(record, header, settings), separator);
  return out;
}

}  // namespace kaimoji_cli
