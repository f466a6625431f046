// --format text: the blocks the window shows, message after message.
#include "cli/output_format.h"

namespace kaimoji_cli {
namespace {

class Text : public RecordWriter {
 public:
  void Write(const FormRecord& record) override {
    if (records_ == 1) out_.insert(0, first_head_);  // the run has several after all
    const std::string head = "==> " + std::string(record.file) + " #" + std::to_string(record.message) + " <==\r\n\r\n";
    if (records_ == 0) {
      first_head_ = head;
    } else {
      out_ += head;
    }
    ++records_;
    for (std::size_t i = 0; i < record.size(); ++i) {
      out_ += record.name(i);
      out_ += ":\r\n";
      out_ += record.value(i);
      out_ += "\r\n\r\n";
    }
  }

  void Finish(std::string_view prefix, TextSink& sink) override {
    sink.Write(prefix);
    sink.Write(out_);
  }

 private:
  std::string out_;
  std::string first_head_;
  std::size_t records_ = 0;
};

}  // namespace

std::unique_ptr<RecordWriter> TextWriter() { return std::make_unique<Text>(); }

}  // namespace kaimoji_cli
