// --format: how the records of a run are written. text is the window's
// blocks; tsv, csv and json are UTF-8 for batches, one record per message.
// A writer takes the records one by one as they are decoded, so a run keeps
// no record once it is written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/byte_buffer.h"
#include "cli/display_text.h"
#include "cli/form_record.h"

namespace kaimoji_cli {

enum class OutputFormat { Text, Tsv, Csv, Json };

struct FormatSettings {
  bool mail_columns = false;  // Date, From and Subject columns (--mail)
};

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  virtual void Write(const FormRecord& record) = 0;
  // The whole output, once the last record is written, after prefix, handed
  // to sink in pieces.
  virtual void Finish(std::string_view prefix, TextSink& sink) = 0;
};

// A sink that keeps the whole text, for an output that takes it whole.
class CollectedText : public TextSink {
 public:
  void Write(std::string_view bytes) override;
  std::string_view view() const { return text_.view(); }

 private:
  ByteBuffer text_;
};

// text: the window's "name:" / value blocks of every record; when there
// are several, each is introduced by a line "==> FILE #N <==".
std::unique_ptr<RecordWriter> TextWriter();
std::unique_ptr<RecordWriter> TableWriter(OutputFormat format, const FormatSettings& settings);
std::unique_ptr<RecordWriter> JsonWriter(const FormatSettings& settings);

std::unique_ptr<RecordWriter> WriterFor(OutputFormat format, const FormatSettings& settings);

// The output of records in hand.
std::string Output(const std::vector<FormRecord>& records, OutputFormat format, const FormatSettings& settings);

}  // namespace kaimoji_cli
