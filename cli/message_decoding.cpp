/*
 * Turns the fields of one form into record text in two passes. The first collects the values and
 * detects their codes where the settings ask for it, so that the message's code can be decided
 * from all values together. The second picks a code for each name and value and appends the
 * converted text, name before value, to the record.
 */
#include "cli/message_decoding.h"

#include "engine/jconv.h"
#include "cli/value_text.h"

namespace kaimoji_cli {
namespace {

void Append(std::string& out, std::string_view text, ValueCode code, const DecodeSettings& settings,
            Cp932Encoder& encoder) {
  if (settings.utf8) {
    AppendUtf8Value(out, text, code, settings.char_refs);
  } else {
    AppendShiftJisValue(out, text, code, settings.char_refs, encoder);
  }
}

}  // namespace

MessageDecoding DecodeMessage(const FormFields& form, std::string_view charset, const DecodeSettings& settings,
                              Cp932Encoder& encoder, FormRecord& record) {
  MessageDecoding out;
  thread_local std::vector<std::string_view> values;  // its room kept from message to message
  values.clear();
  out.detected.reserve(form.fields.size());
  std::size_t size = 0;
  for (const FormField& field : form.fields) {
    values.push_back(field.value);
    const bool detect = settings.all_codes || !settings.one_code;
    // With --one-code alone the detection is put off: 0 marks a code not known yet, and
    // DecideMessageCode fills in those it needs.
    out.detected.push_back(detect ? jconv::DetectCode(field.value.data(), field.value.size()) : 0);
    size += field.name.size() + field.value.size();
  }
  record.ClearFields();
  // A two-byte character often takes three bytes in UTF-8, so 100 bytes of input get room for 150.
  record.text().reserve(size + size / 2);
  if (settings.one_code) out.code = DecideMessageCode(values, out.detected, charset);
  record.code = out.code.decided ? ValueCodeName(out.code.code) : "per value";
  for (std::size_t i = 0; i < form.fields.size(); ++i) {
    const FormField& field = form.fields[i];
    // A 7-bit JIS value is not counted for the message's code, so its detection can still be 0
    // here.
    if (out.detected[i] == 0 && NeedsDetectedCode(field.value, out.code)) {
      out.detected[i] = jconv::DetectCode(field.value.data(), field.value.size());
    }
    ValueCode code = CodeOfValue(field.value, out.detected[i], out.code);
    if (settings.euc && !out.code.decided && out.detected[i] == jconv::KC_EUC_OR_SJIS) code = ValueCode::Euc;
    // Set under --euc too, where the value has just been given EUC-JP.
    out.undecided |= !out.code.decided && out.detected[i] == jconv::KC_EUC_OR_SJIS;
    const int name_detected =
        NeedsDetectedCode(field.name, out.code) ? jconv::DetectCode(field.name.data(), field.name.size()) : 0;
    const ValueCode name_code = CodeOfValue(field.name, name_detected, out.code);
    Append(record.text(), field.name, name_code, settings, encoder);
    record.EndName();
    Append(record.text(), field.value, code, settings, encoder);
    record.EndValue();
  }
  return out;
}

}  // namespace kaimoji_cli
