/*
 * Logs each call in ops and applies it to plain state, so a target can check both the order of the
 * calls and what they leave behind.
 */
#include "tests/fuzz/recorder.h"

namespace kaimoji_fuzz {

void Recorder::Clear() {
  ops.push_back(Op::Clear);
  text.clear();
}

void Recorder::SetRedraw(bool on) {
  ops.push_back(on ? Op::RedrawOn : Op::RedrawOff);
  redraw = on;
}

void Recorder::Append(std::string_view appended) {
  ops.push_back(Op::Append);
  text += appended;
}

void Recorder::EnableEucButton(bool enable) {
  ops.push_back(enable ? Op::ButtonOn : Op::ButtonOff);
  button = enable;
}

void Recorder::ReportFormatError(std::string_view message) {
  ops.push_back(Op::FormatError);
  errors.emplace_back(message);
}

void Recorder::OnValueCode(std::size_t field, int code) {
  // Compared before the push: with two codes stored, the next field must be 3. One mismatch clears
  // the flag for good.
  if (field != codes.size() + 1) fields_in_order = false;
  codes.push_back(code);
}

}  // namespace kaimoji_fuzz
