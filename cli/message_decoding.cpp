#include "message_decoding.h"

#include "jconv.h"
#include "value_text.h"

namespace kaimoji_cli {
namespace {

std::string Converted(std::string_view text, ValueCode code, const DecodeSettings& settings, Cp932Encoder& encoder) {
  return settings.utf8 ? Utf8Value(text, code, settings.char_refs)
                       : ShiftJisValue(text, code, settings.char_refs, encoder);
}

}  // namespace

MessageDecoding DecodeMessage(const FormFields& form, std::string_view charset, const DecodeSettings& settings,
                              Cp932Encoder& encoder) {
  MessageDecoding out;
  std::vector<std::string_view> values;
  for (const FormField& field : form.fields) {
    values.push_back(field.value);
    out.detected.push_back(jconv::DetectCode(field.value.c_str(), field.value.size()));
  }
  if (settings.one_code) out.code = DecideMessageCode(values, out.detected, charset);
  out.record.code = out.code.decided ? ValueCodeName(out.code.code) : "per value";
  for (std::size_t i = 0; i < form.fields.size(); ++i) {
    const FormField& field = form.fields[i];
    const ValueCode code = CodeOfValue(field.value, out.detected[i], out.code);
    out.undecided |= !out.code.decided && out.detected[i] == jconv::KC_EUC_OR_SJIS;
    const int name_detected = jconv::DetectCode(field.name.c_str(), field.name.size());
    const ValueCode name_code = CodeOfValue(field.name, name_detected, out.code);
    out.record.fields.emplace_back(Converted(field.name, name_code, settings, encoder),
                                   Converted(field.value, code, settings, encoder));
  }
  return out;
}

}  // namespace kaimoji_cli
