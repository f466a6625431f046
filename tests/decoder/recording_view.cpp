/*
 * Each override updates its state first and then adds one log entry, so the log follows call
 * order; Clear empties only the text, and errors and log keep growing across runs.
 */
#include "tests/decoder/recording_view.h"

namespace kaimoji_test {

void RecordingView::Clear() {
  text.clear();
  log.push_back("clear");
}

void RecordingView::SetRedraw(bool on) {
  redraw = on;
  log.push_back(on ? "redraw on" : "redraw off");
}

void RecordingView::Append(std::string_view appended) {
  text += appended;
  log.push_back("append " + std::string(appended));
}

void RecordingView::EnableEucButton(bool enable) {
  euc_button = enable;
  log.push_back(enable ? "button on" : "button off");
}

void RecordingView::ReportFormatError(std::string_view message) {
  errors.emplace_back(message);
  log.push_back("error");
}

}  // namespace kaimoji_test
