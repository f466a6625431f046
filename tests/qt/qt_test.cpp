/*
 * Runs a whole program on the test's own thread and feeds it the test's steps from the front end's
 * idle hook. Each test gets a reset window system, an empty clipboard and a new front end, and the
 * front end is dropped before the window system is reset again. While the program runs, the hook
 * advances a shared step counter, which tests read afterwards to see how far they came. The
 * lookups go from a control id to the model's window, and for widgets on to its Qt view.
 */
#include "tests/qt/qt_test.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <iconv.h>

#include <fstream>
#include <sstream>

#include "app/CTheApp.h"
#include "platform/model/WindowSystem.h"

namespace qt_test {
namespace {

constexpr int kStepLimitMs = 20000;

void EnsureApplication() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps referring to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process
}

}  // namespace

void QtTest::SetUp() {
  EnsureApplication();
  win::ResetWindowSystem();
  QGuiApplication::clipboard()->clear();
  QCoreApplication::processEvents();
  frontEnd = std::make_unique<RecordingFrontEnd>();
}

void QtTest::TearDown() {
  frontEnd.reset();
  win::ResetWindowSystem();
}

int QtTest::Run(std::vector<Step> steps) { return RunProgram(KaimojiMain, std::move(steps)); }

int QtTest::RunProgram(const std::function<int()>& program, std::vector<Step> steps) {
  stepsDone = 0;
  QElapsedTimer clock;
  clock.start();
  frontEnd->SetIdleHook([&] {
    // Tested before the index below is used, so an empty list closes at the first idle call.
    if (stepsDone == steps.size()) return frontEnd->Close();
    if (clock.elapsed() > kStepLimitMs) {
      ADD_FAILURE() << "step " << stepsDone << " did not come true in time";
      return frontEnd->Close();
    }
    // At most one step runs per call; one that returns false is tried again with its clock still
    // running.
    if (steps[stepsDone]()) {
      ++stepsDone;
      clock.restart();
    }
    QTimer::singleShot(5, [] {});  // wakes the wait for the next step
  });
  int status = -1;
  try {
    status = program();
  } catch (const win::FrontEndClosed&) {
  }
  // The hook refers to this call's locals, so it must not outlast them.
  frontEnd->SetIdleHook(nullptr);
  return status;
}

HWND QtTest::MainDialog() const {
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

HWND QtTest::TopDialog() const {
  HWND top = nullptr;
  for (HWND hwnd : win::AllWindows()) {
    if (dynamic_cast<win::DialogWindow*>(win::FindWindow(hwnd))) top = hwnd;
  }
  return top;
}

QWidget* QtTest::Widget(int id, HWND dialog) const {
  return frontEnd->Views().WidgetOf(GetDlgItem(dialog ? dialog : MainDialog(), id));
}

QPushButton* QtTest::Button(int id) const { return dynamic_cast<QPushButton*>(Widget(id)); }

qtfront::EditWidget* QtTest::Edit() const { return dynamic_cast<qtfront::EditWidget*>(Widget(111)); }

std::string QtTest::ModelText(int id) const {
  const win::Window* window = win::FindWindow(GetDlgItem(MainDialog(), id));
  return window ? window->text : std::string();
}

int QtTest::DrawClipboardCount() const {
  int count = 0;
  for (const win::MessageRecord& m : frontEnd->messages) count += m.message == WM_DRAWCLIPBOARD && m.hwnd == MainDialog();
  return count;
}

std::string Sjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* o = out.data();
  std::size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  // Cuts the unused tail: one kana takes 3 bytes in, 10 are reserved, 2 written, 8 left over, so 2
  // stay.
  out.resize(out.size() - outLeft);
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ScratchDir() {
  static const QTemporaryDir dir;
  return dir.path().toStdString();
}

}  // namespace qt_test
