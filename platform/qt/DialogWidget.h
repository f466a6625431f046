// A dialog window on the screen: a fixed-size top-level widget in the dialog
// colours. What the desktop does to it (close, minimise, restore, activate,
// a drop of files anywhere on it) is reported, never acted on here.
#pragma once

#include <QMimeData>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace qtfront {

class DialogWidget : public QWidget {
 public:
  struct Reports {
    std::function<void()> close;
    std::function<void(bool minimized)> minimized;
    std::function<void()> activated;
    std::function<void()> deactivated;
    std::function<bool()> takesDrops;
    std::function<void(std::vector<std::string> paths)> dropped;
  };

  DialogWidget(Reports reports, QWidget* owner, Qt::WindowFlags flags);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Reports reports_;
};

// The local paths of a drop, as raw file-system bytes in the order the drop
// lists them (text/uri-list, percent escapes undone byte by byte).
std::vector<std::string> LocalPathsOf(const QMimeData& data);

}  // namespace qtfront
