#include "cli/message_decoding.h"

#include "engine/jconv.h"
#include "cli/utf8_text.h"
#include "cli/value_text.h"

namespace kaimoji_cli {
namespace {

// The conversions, out of line: the copy below runs without their frame.
[[gnu::noinline]] void AppendConverted(FormRecord& record, std::string_view text, ValueCode code, bool references,
                                       const DecodeSettings& settings, Cp932Encoder& encoder, ValueRoom& room) {
  if (settings.utf8) {
    record.Keep(Utf8ValueInto(text, code, references, room, record.Room(Utf8Room(text.size()))));
  } else {
    room.text.clear();
    AppendShiftJisValue(room.text, text, code, references, encoder);
    record.Put(room.text);
  }
}

// 7-bit text (most names) without references is copied as it is in both
// output codes, and so is text already known to be valid UTF-8 into UTF-8:
// in place, no call.
inline void Append(FormRecord& record, std::string_view text, const ValueBytes& bytes, ValueCode code,
                   const DecodeSettings& settings, Cp932Encoder& encoder, ValueRoom& room) {
  const bool references = settings.char_refs && bytes.reference;
  if (settings.utf8 && code == ValueCode::Utf8 && bytes.utf8) code = ValueCode::Ascii;
  if (code == ValueCode::Ascii && !references) return record.Put(text);
  AppendConverted(record, text, code, references, settings, encoder, room);
}

}  // namespace

void DecodeMessage(const FormFields& form, std::string_view charset, const DecodeSettings& settings,
                   Cp932Encoder& encoder, FormRecord& record, MessageDecoding& out) {
  out.code = {};
  out.undecided = false;
  std::vector<std::string_view>& values = out.values;
  std::vector<ValueBytes>& value_bytes = out.value_bytes;
  // Sized once and filled in place: the room stays from message to message.
  const std::size_t count = form.fields.size();
  values.resize(count);
  value_bytes.resize(count);
  out.detected.assign(count, 0);
  const bool detect = settings.all_codes || !settings.one_code;
  for (std::size_t i = 0; i < count; ++i) {
    const FormField& field = form.fields[i];
    values[i] = field.value;
    value_bytes[i] = ScanValue(field.value);
    if (detect) out.detected[i] = jconv::DetectCode(field.value.data(), field.value.size());
  }
  record.ClearFields();
  if (settings.one_code) out.code = DecideMessageCode(values, value_bytes, out.detected, charset);
  record.code = out.code.decided ? ValueCodeName(out.code.code) : "per value";
  // The names first, then the values: the record's names then lie
  // together, and the table compares them with the message before's as one
  // block.
  for (const FormField& field : form.fields) {
    // A name the reader saw to be plain scans as ValueBytes{}.
    const ValueBytes name_bytes = field.plain_name ? ValueBytes{} : ScanValue(field.name);
    const int name_detected =
        NeedsDetectedCode(name_bytes, out.code) ? jconv::DetectCode(field.name.data(), field.name.size()) : 0;
    const ValueCode name_code = CodeOfValue(name_bytes, name_detected, out.code);
    Append(record, field.name, name_bytes, name_code, settings, encoder, out.room);
    record.EndName();
  }
  for (std::size_t i = 0; i < form.fields.size(); ++i) {
    const FormField& field = form.fields[i];
    const ValueBytes& bytes = value_bytes[i];
    if (out.detected[i] == 0 && NeedsDetectedCode(bytes, out.code)) {
      out.detected[i] = jconv::DetectCode(field.value.data(), field.value.size());
    }
    ValueCode code = CodeOfValue(bytes, out.detected[i], out.code);
    if (settings.euc && !out.code.decided && out.detected[i] == jconv::KC_EUC_OR_SJIS) code = ValueCode::Euc;
    out.undecided |= !out.code.decided && out.detected[i] == jconv::KC_EUC_OR_SJIS;
    Append(record, field.value, bytes, code, settings, encoder, out.room);
    record.EndValue();
  }
}

}  // namespace kaimoji_cli
