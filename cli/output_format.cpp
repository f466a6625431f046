/*
 * Picks the writer for a format and runs records in hand through it: each goes to Write, then one
 * Finish call sends the text to a CollectedText, whose bytes are copied into the returned string.
 */
#include "cli/output_format.h"

#include <algorithm>

namespace kaimoji_cli {

std::unique_ptr<RecordWriter> WriterFor(OutputFormat format, const FormatSettings& settings) {
  switch (format) {
    case OutputFormat::Text: return TextWriter();
    case OutputFormat::Json: return JsonWriter(settings);
    case OutputFormat::Tsv:
    case OutputFormat::Csv: return TableWriter(format, settings);
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return TextWriter();
}

void CollectedText::Write(std::string_view bytes) {
  // The output of a big batch fills megabytes: room in huge pages, doubled.
  if (text_.spare() < bytes.size()) text_.ReserveInHugePages(std::max(bytes.size(), text_.size()));
  text_.Append(bytes);
}

std::string Output(const std::vector<FormRecord>& records, OutputFormat format, const FormatSettings& settings) {
  const std::unique_ptr<RecordWriter> writer = WriterFor(format, settings);
  for (const FormRecord& record : records) writer->Write(record);
  CollectedText text;
  writer->Finish("", text);
  return std::string(text.view());
}

}  // namespace kaimoji_cli
