// The mail reader on any bytes: as one mail and as an mbox file, then every
// message's fields decoded to UTF-8 and to Shift-JIS with the one-code rule
// and references on. The input is a block of exactly its length, so a read
// past its end is an AddressSanitizer report; libFuzzer's timeout catches a
// hang. UTF-8 output is valid UTF-8 whatever came in, and working out every
// value's code (--codes) changes nothing of it.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cp932_encoder.h"
#include "tests/fuzz/fuzz_text.h"
#include "cli/mail_reader.h"
#include "cli/mailbox.h"
#include "cli/message_decoding.h"
#include "cli/one_code.h"

using kaimoji_fuzz::Require;

namespace {

void DecodeBoth(const kaimoji_cli::MailForm& form) {
  static kaimoji_cli::Cp932Encoder encoder;
  kaimoji_cli::FormRecord record, with_codes;
  kaimoji_cli::MessageDecoding decoding;
  kaimoji_cli::DecodeMessage(form.form, form.charset, {true, true, true, true}, encoder, with_codes, decoding);
  kaimoji_cli::DecodeMessage(form.form, form.charset, {true, true, true, false}, encoder, record, decoding);
  Require(record.text() == with_codes.text() && record.code == with_codes.code, "--codes changes no output");
  for (std::size_t i = 0; i < record.size(); ++i) {
    Require(kaimoji_cli::IsValidUtf8(record.name(i)) && kaimoji_cli::IsValidUtf8(record.value(i)),
            "UTF-8 output is valid UTF-8");
  }
  Require(record.size() == form.form.fields.size(), "one record field per field");
  kaimoji_cli::DecodeMessage(form.form, form.charset, {true, true, false, false}, encoder, record, decoding);
  Require(record.size() == form.form.fields.size(), "the record cleared for the next message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText input(data, size);
  const std::string_view text(input.text(), input.length());
  DecodeBoth(kaimoji_cli::ReadMail(text));
  if (kaimoji_cli::IsMbox(text)) {
    for (const kaimoji_cli::MboxMail& mail : kaimoji_cli::SplitMbox(text)) DecodeBoth(kaimoji_cli::ReadMail(mail.text()));
  }
  return 0;
}
