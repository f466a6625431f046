#include "cli/output_format.h"

namespace kaimoji_cli {

std::unique_ptr<RecordWriter> WriterFor(OutputFormat format, const FormatSettings& settings) {
  switch (format) {
    case OutputFormat::Text: return TextWriter();
    case OutputFormat::Json: return JsonWriter(settings);
    case OutputFormat::Tsv:
    case OutputFormat::Csv: return TableWriter(format, settings);
  }
  return TextWriter();
}

std::string Output(const std::vector<FormRecord>& records, OutputFormat format, const FormatSettings& settings) {
  const std::unique_ptr<RecordWriter> writer = WriterFor(format, settings);
  for (const FormRecord& record : records) writer->Write(record);
  return std::string(writer->Finish("").view());
}

}  // namespace kaimoji_cli
