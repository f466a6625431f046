#include "cli/mail_run.h"

#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cli/cp932_encoder.h"
#include "cli/input_text.h"
#include "engine/jconv.h"
#include "cli/mail_reader.h"
#include "cli/mailbox.h"
#include "cli/message_decoding.h"
#include "cli/output_format.h"
#include "cli/output_text.h"
#include "cli/url_form.h"

namespace kaimoji_cli {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

void Say(const std::string& text) { std::fprintf(stderr, "kaimoji-decode: %s\n", text.c_str()); }

// One message of an input, and what names it in messages to the user. The
// file's name is the run's, not copied for each message.
struct Source {
  const std::string& file;
  std::size_t number = 1;
  bool one_of_many = false;

  std::string Name() const {
    const std::string name = InputName(file);
    return one_of_many ? name + " message " + std::to_string(number) : name;
  }
};

class MailRun {
 public:
  MailRun(const Options& options, bool utf8_output)
      : options_(options),
        settings_{options.one_code, options.ncr, utf8_output, options.codes, options.euc},
        writer_(WriterFor(options.format, {options.mail})) {}

  int Run() {
    std::vector<std::string> inputs = options_.inputs;
    if (inputs.empty()) inputs.emplace_back("-");
    for (const std::string& input : inputs) ReadInput(input);
    // One encoder serves the whole run, so this is a total over all messages and is said once,
    // after the last of them.
    if (encoder_.lacking() > 0) {
      Say("characters that Shift-JIS lacks, written as '&#N;': " + std::to_string(encoder_.lacking()));
    }
    WriteOutput();
    return status_;
  }

 private:
  void ReadInput(const std::string& input) {
    // Folders and mbox files are recognized only with --mail; otherwise the path is read as one
    // file holding one message.
    if (options_.mail && IsMaildir(input)) {
      for (const std::string& file : MaildirFiles(input)) ReadFile(file);
      return;
    }
    ReadFile(input);
  }

  void ReadFile(const std::string& file) {
    const InputText input(file);
    // An mbox is split on all the bytes: the text's end at its first NUL is
    // found mail by mail.
    if (options_.mail && IsMbox(input.bytes())) {
      ReadMbox(input.bytes(), file);
      return;
    }
    MailForm& form = forms_[0];
    if (options_.mail) {
      reader_.Read(input.text(), form);
    } else {
      PlainInput(input.text(), form);
    }
    if (TakeMessage(form, {file, 1, false}, records_[0])) writer_->Write(records_[0]);
  }

  // The mails of an mbox are found and read a batch at a time (the reader
  // too goes step by step over the batch), then decoded, then written: each
  // step's code then stays in the processor's instruction cache over a
  // batch, where the whole way of one mail is more than it holds. Only
  // decoding says anything (reading keeps its notes in the form, writing
  // says nothing), so what is said comes in the same order.
  void ReadMbox(std::string_view bytes, const std::string& file) {
    MboxMails mails(bytes);
    std::size_t number = 1;
    for (bool more = true; more;) {
      std::size_t count = 0;
      while (count < kBatch && (more = mails.Next(mails_[count]))) {
        texts_[count] = mails_[count].text();
        ++count;
      }
      reader_.Read(std::span(texts_).first(count), std::span(forms_).first(count));
      std::size_t kept = 0;
      for (std::size_t i = 0; i < count; ++i, ++number) kept += TakeMessage(forms_[i], {file, number, true}, records_[kept]);
      for (std::size_t i = 0; i < kept; ++i) writer_->Write(records_[i]);
    }
  }

  // What the form of a message read says, then its record, if it has one.
  bool TakeMessage(MailForm& form, const Source& source, FormRecord& record) {
    for (const std::string& note : form.notes) Say(source.Name() + ": " + note);
    if (form.form.fields.empty()) {
      Say(source.Name() + ": no form data; left out");
      status_ = 1;
      return false;
    }
    if (form.form.bad_field > 0) {
      Say(source.Name() + ": field " + std::to_string(form.form.bad_field) +
          " has no '='; only the fields before it were read");
      status_ = 1;
    }
    DecodeMessage(form.form, form.charset, settings_, encoder_, record, decoding_);
    if (options_.codes) WriteCodes(decoding_, source);
    if (decoding_.undecided && !options_.euc) {
      Say(source.Name() + ": some values may be EUC-JP rather than Shift-JIS; --euc converts them");
    }
    record.file = source.file.empty() ? std::string_view("-") : std::string_view(source.file);
    record.message = source.number;
    // Views of the form's strings, which stay until the record is written.
    record.date = form.date;
    record.from = form.from;
    record.subject = form.subject;
    return true;
  }

  // Without --mail the input is read as the window reads it.
  static void PlainInput(std::string_view text, MailForm& form) {
    form.Clear();
    const UrlFormText url = FindUrlForm(text, false);
    if (!url.data.empty()) ReadUrlForm(url.data, form.form);
  }

  // Detected codes go to standard error, numbered from 1 to match the field numbers in the other
  // messages. The line for the message as a whole is added only with --one-code.
  void WriteCodes(const MessageDecoding& decoding, const Source& source) const {
    for (std::size_t i = 0; i < decoding.detected.size(); ++i) {
      std::fprintf(stderr, "field %zu: %d %s\n", i + 1, decoding.detected[i], jconv::KanjiCodeName(decoding.detected[i]));
    }
    if (!options_.one_code) return;
    std::fprintf(stderr, "message %s: %s\n", source.Name().c_str(), DescribeMessageCode(decoding.code).c_str());
  }

  // Standard output, a device or a FIFO takes the text in pieces, without a
  // copy of all of it; a regular file is replaced by the whole text.
  void WriteOutput() {
    // The byte order mark needs both UTF-8 output and --bom. It goes in as the prefix of Finish,
    // so it stands once before the whole output and not before each message.
    const std::string_view prefix = settings_.utf8 && options_.bom ? kBom : std::string_view("");
    if (IsStreamedOutput(options_.output)) {
      StreamedOutput output(options_.output);
      writer_->Finish(prefix, output);
      output.Close();
      return;
    }
    CollectedText text;
    writer_->Finish(prefix, text);
    WriteOutputText(options_.output, text.view());
  }

  const Options& options_;
  DecodeSettings settings_;
  Cp932Encoder encoder_;
  std::unique_ptr<RecordWriter> writer_;
  // One message's or one batch's, their room kept for the next.
  static constexpr std::size_t kBatch = 64;
  std::array<MboxMail, kBatch> mails_;
  std::array<std::string_view, kBatch> texts_;
  MailReader reader_;
  std::array<MailForm, kBatch> forms_;
  MessageDecoding decoding_;
  std::array<FormRecord, kBatch> records_;
  int status_ = 0;
};

}  // namespace

int RunMailPath(const Options& options, bool utf8_output) { return MailRun(options, utf8_output).Run(); }

}  // namespace kaimoji_cli
