// --format csv (RFC 4180) and tsv: one header row, one row per message, CR LF
// after each. A CSV cell is quoted when it holds ",", a quote, CR or LF; a
// TSV cell when it holds a tab, a quote, CR or LF, as spreadsheet programs
// read TSV. Quotes inside are doubled; line breaks stay inside the quotes.
#include <algorithm>

#include "output_format.h"
#include "table_columns.h"

namespace kaimoji_cli {
namespace {

// Builds one cell from its parts, then writes it quoted where it must be.
class CellWriter {
 public:
  CellWriter(std::string& out, char separator) : out_(out), separator_(separator) {}

  void Part(std::string_view text) {
    if (!special_) {
      special_ = std::any_of(text.begin(), text.end(), [this](char c) {
        return c == separator_ || c == '"' || c == '\r' || c == '\n';
      });
    }
    cell_ += text;
  }

  void End() {
    if (!first_) out_ += separator_;
    first_ = false;
    if (special_) {
      out_ += '"';
      for (const char c : cell_) {
        if (c == '"') out_ += '"';
        out_ += c;
      }
      out_ += '"';
    } else {
      out_ += cell_;
    }
    cell_.clear();
    special_ = false;
  }

  void EndRow() {
    out_ += "\r\n";
    first_ = true;
  }

 private:
  std::string& out_;
  char separator_;
  std::string cell_;
  bool special_ = false;
  bool first_ = true;
};

}  // namespace

std::string TableOutput(const std::vector<FormRecord>& records, OutputFormat format, const FormatSettings& settings) {
  TableColumns columns(records, settings);
  std::string out;
  std::size_t size = 0;
  for (const FormRecord& record : records) size += record.text().size() + record.file.size() + 64;
  out.reserve(size + size / 8);
  CellWriter cells(out, format == OutputFormat::Tsv ? '\t' : ',');
  for (const std::string& name : columns.header()) {
    cells.Part(name);
    cells.End();
  }
  cells.EndRow();
  for (const FormRecord& record : records) {
    columns.ForEachCell(record, [&cells](std::string_view text) { cells.Part(text); }, [&cells] { cells.End(); });
    cells.EndRow();
  }
  return out;
}

}  // namespace kaimoji_cli
