// window_convert [RUNS]: Convert of the 8,191-field message (32,767 bytes) to
// the text shown, in the real program on the Qt front end (offscreen
// platform, in this process). The clock starts at the click on "Con&vert
// from Clipboard" and stops once the edit widget holds the decoded text and
// has painted it. Prints each run and the median in milliseconds.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/CTheApp.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/model/WindowSystem.h"
#include "resources/resource_ids.h"

namespace {

QString ManyFields() {
  QString message;
  for (int i = 0; i < 8191; ++i) message += QStringLiteral("a=b&");
  message.chop(1);
  while (message.size() < 32767) message += QLatin1Char('x');
  return message;
}

std::string shownBytes;

// The widget's part alone: a new edit widget shows the decoded bytes once.
double WidgetOnly() {
  QWidget window;
  // No X selection: a middle click is Qt's.
  qtfront::EditWidget edit([](const std::string&, std::size_t, std::size_t, const std::string&) {}, {}, &window);
  edit.setGeometry(0, 0, 413, 173);
  window.show();
  QElapsedTimer clock;
  clock.start();
  edit.ShowBytes(shownBytes);
  edit.viewport()->repaint();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// One run of the program: put the message up, click, wait for the text.
double OneRun() {
  win::ResetWindowSystem();
  qtfront::QtFrontEnd frontEnd;
  QElapsedTimer clock;
  double ms = -1;
  int step = 0;
  frontEnd.SetIdleHook([&] {
    const HWND dialog = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    auto* button = dynamic_cast<QPushButton*>(frontEnd.Views().WidgetOf(GetDlgItem(dialog, IDC_PASTE)));
    qtfront::EditWidget* edit = frontEnd.Views().EditOf(GetDlgItem(dialog, IDC_EDIT1));
    if (step == 0 && button) {
      QGuiApplication::clipboard()->setText(ManyFields());
      step = 1;
    } else if (step == 1 && button->isEnabled()) {
      clock.start();
      button->click();
      step = 2;
    } else if (step == 2 && edit->TextUpdates() > 0) {
      edit->viewport()->repaint();
      ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      shownBytes = edit->Bytes();
      frontEnd.Close();
    }
    QTimer::singleShot(1, [] {});
  });
  try {
    KaimojiMain();
  } catch (const win::FrontEndClosed&) {
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    times.push_back(OneRun());
    std::printf("run %d: %.1f ms\n", i + 1, times.back());
  }
  std::vector<double> widget;
  for (int i = 0; i < runs; ++i) widget.push_back(WidgetOnly());
  std::sort(times.begin(), times.end());
  std::sort(widget.begin(), widget.end());
  std::printf("of which the edit widget showing the %zu bytes once: median %.1f ms\n", shownBytes.size(),
              widget[widget.size() / 2]);
  std::printf("Convert of 8,191 fields to text shown: median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
              times[times.size() / 2], times.front(), times.back(), runs);
  return 0;
}
