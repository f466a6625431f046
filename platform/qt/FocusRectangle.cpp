#include "platform/qt/FocusRectangle.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace qtfront {
namespace {

// The label as drawn: "&&" is an ampersand, a single '&' marks the mnemonic.
QString ShownLabel(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Lets the button paint itself, then draws the rectangle on top; a change of
// focus repaints, whatever the style would repaint.
class FocusPainter : public QObject {
 public:
  explicit FocusPainter(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(target);  // none while the button is being destroyed
    if (!button) return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) button->update();
    if (event->type() != QEvent::Paint || !button->hasFocus()) return false;
    static_cast<QObject*>(button)->event(event);  // the button paints itself first
    QPainter painter(button);
    QPen dots(button->palette().color(QPalette::ButtonText), 0);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.drawRect(FocusRectOf(*button).adjusted(0, 0, -1, -1));
    return true;
  }
};

}  // namespace

void ShowFocusRectangle(QPushButton* button) { button->installEventFilter(new FocusPainter(button)); }

QRect FocusRectOf(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  const QRect label =
      button.fontMetrics().boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic, ShownLabel(button.text()));
  return label.adjusted(-2, -1, 2, 1).intersected(button.rect().adjusted(2, 2, -2, -2));
}

}  // namespace qtfront
