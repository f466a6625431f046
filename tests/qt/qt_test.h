// What the Qt front end's tests share: Kaimoji running on the Qt front end
// (offscreen platform) on the test's own thread, with test steps run while
// the program waits for input.
//
//   Run({Do([&] { QTest::mouseClick(Button(IDC_PASTE), Qt::LeftButton); }),
//        Until([&] { return Edit()->toPlainText().contains(u"山田"); })});
//
// A step runs when the program has nothing left to do; what it makes Qt do
// (a click, keys, a drop) is carried out on the model before the next step.
// An Until step is repeated until it holds. After the last step the front
// end closes and the program ends.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/DialogWidget.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/model/FrontEnd.h"

namespace qt_test {

using Step = std::function<bool()>;

inline Step Do(std::function<void()> act) {
  return [act] {
    act();
    return true;
  };
}
inline Step Until(std::function<bool()> condition) { return condition; }

// The front end, recording every message the model delivers.
class RecordingFrontEnd : public qtfront::QtFrontEnd {
 public:
  void MessageDelivered(const win::MessageRecord& record) override { messages.push_back(record); }
  std::vector<win::MessageRecord> messages;
};

class QtTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs Kaimoji through the steps; returns its exit status.
  int Run(std::vector<Step> steps);
  // Runs any program the same way.
  int RunProgram(const std::function<int()>& program, std::vector<Step> steps);

  HWND MainDialog() const;
  HWND TopDialog() const;  // the newest dialog window
  QWidget* Widget(int id, HWND dialog = nullptr) const;
  QPushButton* Button(int id) const;
  qtfront::EditWidget* Edit() const;
  std::string ModelText(int id) const;
  int DrawClipboardCount() const;

  std::unique_ptr<RecordingFrontEnd> frontEnd;
  std::size_t stepsDone = 0;
};

// Shift-JIS bytes from UTF-8 (glibc iconv CP932).
std::string Sjis(const std::string& utf8);

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// A folder of this process's own for scratch files, removed when it ends, so
// that test runs of two builds at once on one machine never share files.
std::string ScratchDir();

}  // namespace qt_test
