/*
 * Turns what the desktop does to a dialog window into calls on the callbacks handed over at
 * construction. Closing, minimising and activation go out from the event handlers; a drag is
 * checked on entering and on moving, and once more on release before its paths are passed on. The
 * drag checks and the drop itself read the paths through the same function, so a drag without a
 * local file is not accepted at any stage.
 */
#include "platform/qt/DialogWidget.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace qtfront {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(const QByteArray& text) {
  std::string out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An escape counts only with two hex digits after it: "%E3" becomes the single byte 14 * 16 +
    // 3 = 227, while "%zz" or a trailing "%4" stays as written.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "file:///path" or "file://host/path": the path's bytes.
bool LocalPathOfUri(QByteArray uri, std::string& path) {
  if (!uri.startsWith("file://")) return false;
  uri.remove(0, 7);
  const qsizetype slash = uri.indexOf('/');
  if (slash < 0) return false;
  path = PercentDecoded(uri.mid(slash));
  return true;
}

}  // namespace

std::vector<std::string> LocalPathsOf(const QMimeData& data) {
  std::vector<std::string> paths;
  if (data.hasFormat(QStringLiteral("text/uri-list"))) {
    for (QByteArray line : data.data(QStringLiteral("text/uri-list")).split('\n')) {
      line = line.trimmed();
      std::string path;
      if (!line.isEmpty() && !line.startsWith('#') && LocalPathOfUri(line, path)) paths.push_back(path);
    }
    // A uri-list is final even when it yields no path; the QUrl way below serves only data without
    // that format.
    return paths;
  }
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}

DialogWidget::DialogWidget(Reports reports, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), reports_(std::move(reports)) {
  setAcceptDrops(true);
  setAutoFillBackground(true);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the widget open; what becomes of it is up to the callback.
  event->ignore();
  reports_.close();
}

void DialogWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Maximising changes the window state too, so only a flip of the minimised bit is reported.
    const bool was = change->oldState() & Qt::WindowMinimized;
    const bool is = windowState() & Qt::WindowMinimized;
    if (was != is) reports_.minimized(is);
  } else if (event->type() == QEvent::ActivationChange) {
    isActiveWindow() ? reports_.activated() : reports_.deactivated();
  }
  QWidget::changeEvent(event);
}

void DialogWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (reports_.takesDrops() && !LocalPathsOf(*event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (reports_.takesDrops() && !LocalPathsOf(*event->mimeData()).empty()) event->acceptProposedAction();
}

void DialogWidget::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths = LocalPathsOf(*event->mimeData());
  if (paths.empty() || !reports_.takesDrops()) return;
  event->acceptProposedAction();
  reports_.dropped(std::move(paths));
}

}  // namespace qtfront
