// The headless front end: it shows nothing, records what a screen would show,
// and takes its input from a Baton, one act at a time.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Baton.h"
#include "platform/headless/Records.h"
#include "platform/model/FrontEnd.h"

namespace headless {

class HeadlessFrontEnd : public win::FrontEnd {
 public:
  explicit HeadlessFrontEnd(Baton& baton) : baton_(baton) {}

  void WaitForInput() override;
  void Draw(HWND hwnd) override;
  void DrawIcon(HWND hwnd, int x, int y, HICON icon) override;
  void MessageBoxOpened(const win::MessageBoxState& box) override;
  void MessageBoxClosed(const win::MessageBoxState& box) override;
  void SaveAsOpened(const win::SaveAsState& dialog) override;
  void Beep(UINT type) override;
  void MessageDelivered(const win::MessageRecord& record) override;
  std::optional<std::string> RenderForOtherProgram(UINT format) override;

  // Scripted answers: a box or Save-As dialog that opens while one is queued
  // is answered at once with it, without waiting for the test.
  std::deque<int> boxScript;
  std::deque<std::optional<std::string>> saveAsScript;
  // What the other program that promised its text delivers when asked
  // (nothing: it does not answer).
  std::optional<std::string> promisedText;

  std::vector<BoxRecord> boxes;
  std::vector<SaveAsRecord> saveAsDialogs;
  std::vector<UINT> beeps;
  std::vector<DrawRecord> draws;
  std::vector<IconDrawRecord> iconDraws;
  std::vector<win::MessageRecord> messages;

  // Set when the driver ends the program: from then on WaitForInput throws
  // FrontEndClosed at once.
  bool closed = false;

 private:
  Baton& baton_;
};

}  // namespace headless
