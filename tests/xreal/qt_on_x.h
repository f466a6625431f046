// The Qt front end in this process on an Xvfb of the process's own, driven
// through the widget tests' steps. One server serves every suite: the
// process's one QApplication stays on the display it was made on.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "tests/qt/qt_test.h"
#include "tests/xreal/x_session.h"

namespace xreal {

class QtOnXTest : public qt_test::QtTest {
 protected:
  void SetUp() override;

  static const XSession& Session();
  // Another program puts `text` on a selection ("clipboard" or "primary").
  static void OtherProgramCopies(const std::string& selection, const std::string& text);
  // A stuck owner (stuck_owner.cpp) takes a selection and keeps it for a minute.
  static std::unique_ptr<Process> StuckOwnerTakes(const std::string& mode, const std::string& selection);
};

}  // namespace xreal
