/*
 * Keeps Qt widgets in step with the model's windows, in both directions. Outward, Show makes
 * widgets for dialogs it has not met yet, then compares the model with what is on screen and
 * changes what differs. Inward, clicks, focus changes, edits, closing and minimising become small
 * acts given to post_, which hold window handles rather than pointers because the window may be
 * gone when they run. The two sides meet in views_, keyed by handle, where an entry also remembers
 * what was last shown of the model. A dialog's entry names itself as its dialog and a control's
 * names its parent, and deletion relies on that difference.
 */
#include "platform/qt/WindowViews.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/Cp932.h"
#include "platform/qt/DialogWidget.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/FocusRectangle.h"
#include "platform/model/Controls.h"
#include "platform/model/Dialog.h"
#include "platform/model/Drop.h"
#include "platform/model/EditControl.h"
#include "platform/model/Focus.h"
#include "platform/model/Input.h"
#include "platform/model/Resources.h"

namespace qtfront {
namespace {

// An id without an image gives a null pixmap, which ShowControl later uses to tell text labels
// from icons.
QPixmap IconPixmap(int id) {
  const char* const* xpm = win::FindIconImage(id);
  return xpm ? QPixmap(xpm) : QPixmap();
}

// A COLORREF holds red in its lowest byte, the reverse of Qt's usual order: 0x00FF8000 gives red
// 0, green 128, blue 255.
QColor ColorOf(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Dialogs, push buttons and static controls in the dialog colours; edit boxes
// and scroll bars keep the system's.
QPalette DialogPalette() {
  const win::DialogColors colors = win::GetDialogColors();
  QPalette palette = QApplication::palette();
  // Without a group argument the colour goes to all groups, so a disabled button keeps the
  // dialog's background too.
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) palette.setColor(role, ColorOf(colors.background));
  // Disabled controls keep the system's grey text.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
      palette.setColor(group, role, ColorOf(colors.text));
    }
  }
  return palette;
}

Qt::WindowFlags FlagsOf(const win::Window& dialog) {
  // CustomizeWindowHint turns off Qt's default title bar buttons, so what is not added below does
  // not appear.
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  flags |= (dialog.style & DS_MODALFRAME) || dialog.owner ? Qt::Dialog : Qt::Window;
  if (dialog.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // The minimise and maximise boxes count only together with WS_SYSMENU; a style with
  // WS_MINIMIZEBOX alone gets no button.
  if ((dialog.style & WS_SYSMENU) && (dialog.style & WS_MINIMIZEBOX)) flags |= Qt::WindowMinimizeButtonHint;
  if ((dialog.style & WS_SYSMENU) && (dialog.style & WS_MAXIMIZEBOX)) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Focus that Qt moved itself (a click, a window coming back) moves in the
// model too; the showing of the model's own focus uses OtherFocusReason.
class FocusReporter : public QObject {
 public:
  FocusReporter(HWND control, WindowViews::Post post, QObject* parent)
      : QObject(parent), control_(control), post_(std::move(post)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::OtherFocusReason) {
      // The act copies the handle instead of capturing this, because the filter dies with its
      // widget, possibly before the act runs.
      const HWND control = control_;
      post_([control] {
        if (IsWindow(control) && GetFocus() != control) SetFocus(control);
      });
    }
    // The event is only watched; returning true would keep the widget from handling its own focus.
    return false;
  }

 private:
  HWND control_;
  WindowViews::Post post_;
};

}  // namespace

WindowViews::WindowViews(Post post, std::function<void(const std::vector<std::string>&)> dropped,
                         EditWidget::SelectionAsk askSelection)
    : post_(std::move(post)), dropped_(std::move(dropped)), askSelection_(std::move(askSelection)) {}

WindowViews::~WindowViews() {
  for (auto& [hwnd, view] : views_) {
    // Control widgets are left out here because they go with their dialog's widget.
    if (view.dialog == hwnd) delete view.widget.data();
  }
}

QWidget* WindowViews::WidgetOf(HWND hwnd) const {
  const auto it = views_.find(hwnd);
  return it == views_.end() ? nullptr : it->second.widget.data();
}

// Gives null both for an unknown handle and for a widget of another kind, since a dynamic_cast of
// null is null.
EditWidget* WindowViews::EditOf(HWND hwnd) const { return dynamic_cast<EditWidget*>(WidgetOf(hwnd)); }

HWND WindowViews::WindowOf(const QWidget* widget) const {
  for (const auto& [hwnd, view] : views_) {
    if (view.widget == widget) return hwnd;
  }
  return nullptr;
}

// Goes through the top-level widget, so anything nested inside a dialog finds it. The at() cannot
// throw, because WindowOf has just found that key.
HWND WindowViews::DialogOf(const QWidget* widget) const {
  const HWND hwnd = widget ? WindowOf(widget->window()) : nullptr;
  return hwnd ? views_.at(hwnd).dialog : nullptr;
}

void WindowViews::Show(bool withText) {
  for (HWND hwnd : win::AllWindows()) {
    if (!views_.count(hwnd) && dynamic_cast<win::DialogWindow*>(win::FindWindow(hwnd))) CreateDialog(hwnd);
  }
  for (auto& [hwnd, view] : views_) {
    // ShowDialog and ShowControl dereference FindWindow's result unchecked, so a window that the
    // model has already destroyed must be skipped here until Forget drops its entry.
    if (!view.widget || !win::FindWindow(hwnd)) continue;
    if (view.dialog == hwnd) {
      ShowDialog(hwnd, view);
    } else {
      ShowControl(hwnd, view, withText);
    }
  }
}

void WindowViews::Forget(HWND hwnd) {
  const auto it = views_.find(hwnd);
  if (it == views_.end()) return;
  if (it->second.dialog == hwnd) {
    delete it->second.widget.data();
    // The controls' entries go together with the dialog's, as their widgets were deleted with it.
    // This also invalidates the iterator above.
    std::erase_if(views_, [hwnd](const auto& entry) { return entry.second.dialog == hwnd; });
  } else {
    delete it->second.widget.data();
    views_.erase(it);
  }
}

void WindowViews::SetIcon(HWND dialog, int iconId) {
  if (QWidget* widget = WidgetOf(dialog); widget && iconId) widget->setWindowIcon(IconPixmap(iconId));
}

// The handle must name a DialogWindow, since the cast is unchecked; Show tests this before
// calling.
void WindowViews::CreateDialog(HWND hwnd) {
  const auto& dialog = static_cast<const win::DialogWindow&>(*win::FindWindow(hwnd));
  const QFont font = dialog.font.name.empty() ? QApplication::font() : DialogFontOf(dialog.font);
  // Measured from the same font that the widget gets below, so the layout scales with the text.
  const BaseUnits units = BaseUnitsOf(font);

  DialogWidget::Reports reports;
  reports.close = [this, hwnd] { post_([hwnd] { win::CloseByUser(hwnd); }); };
  reports.minimized = [this, hwnd](bool minimized) {
    post_([hwnd, minimized] {
      // Showing the model's own minimising also changes the widget; the comparison makes such an
      // echo do nothing.
      if (IsWindow(hwnd) && (IsIconic(hwnd) != 0) != minimized) {
        minimized ? win::MinimizeByUser(hwnd) : win::RestoreByUser(hwnd);
      }
    });
  };
  reports.activated = [this, hwnd] {
    post_([hwnd] {
      if (IsWindow(hwnd) && IsWindowEnabled(hwnd) && GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
    });
  };
  // The user turned to another program: the model hears of it, so that its
  // next SetActiveWindow (after a drop) brings the window back to the front.
  reports.deactivated = [this] {
    post_([] {
      // Asked when the act runs, not when the report comes: if focus merely went to another window
      // of this program, that one is active by then.
      if (!QApplication::activeWindow()) win::ActivateOtherProgram();
    });
  };
  // Answered on the spot from the model rather than posted, because the caller needs the result at
  // once.
  reports.takesDrops = [hwnd] {
    const win::Window* window = win::FindWindow(hwnd);
    return window && window->acceptsFiles;
  };
  reports.dropped = [this, hwnd](std::vector<std::string> paths) {
    dropped_(paths);
    post_([hwnd, paths] { win::DropFiles(hwnd, paths); });
  };

  auto* widget = new DialogWidget(std::move(reports), WidgetOf(dialog.owner), FlagsOf(dialog));
  widget->setWindowTitle(ReadableText(dialog.text));
  widget->setFont(font);
  widget->setPalette(DialogPalette());
  const QRect size = DialogUnitsOfModelRect(dialog.rect);
  widget->setFixedSize(PixelsFromDialogUnits(units, 0, 0, size.width(), size.height()).size());
  // Starts as not shown, so the first ShowDialog that finds the window visible both places and
  // shows it.
  views_[hwnd] = View{widget, hwnd, false, false, {}, {}};
  for (HWND control : win::ChildrenOf(hwnd)) CreateControl(control, widget, units);
}

void WindowViews::CreateControl(HWND hwnd, QWidget* parent, BaseUnits units) {
  const win::Window* window = win::FindWindow(hwnd);
  QWidget* widget = nullptr;
  if (dynamic_cast<const win::ButtonControl*>(window)) {
    auto* button = new QPushButton(parent);
    ShowFocusRectangle(button);
    // With auto-default off, focus does not make a button the default one; the model's
    // BS_DEFPUSHBUTTON style decides.
    button->setAutoDefault(false);
    button->setDefault(window->style & BS_DEFPUSHBUTTON);
    QObject::connect(button, &QPushButton::clicked, button, [this, hwnd] { post_([hwnd] { win::ClickButton(hwnd); }); });
    widget = button;
  } else if (dynamic_cast<const win::EditControl*>(window)) {
    auto* edit = new EditWidget(
        [this, hwnd](const std::string& before, std::size_t from, std::size_t to, const std::string& bytes) {
          ApplyEdit(hwnd, before, from, to, bytes);
        },
        askSelection_, parent);
    QPalette palette = edit->palette();
    const QPalette system = QApplication::palette();
    // The edit box would otherwise inherit these roles from the dialog's palette.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText}) {
      palette.setColor(role, system.color(role));
    }
    edit->setPalette(palette);
    widget = edit;
  } else if (const auto* label = dynamic_cast<const win::StaticControl*>(window)) {
    auto* text = new QLabel(parent);
    if ((window->style & SS_TYPEMASK) == SS_ICON) {
      text->setPixmap(IconPixmap(label->icon));
      parent->setWindowIcon(IconPixmap(label->icon));
    } else {
      text->setWordWrap(true);
      // Keeps Qt from reading a text with angle brackets as markup.
      text->setTextFormat(Qt::PlainText);
      text->setAlignment(((window->style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    }
    widget = text;
  } else {
    return;
  }
  const QRect du = DialogUnitsOfModelRect(window->rect);
  QRect px = PixelsFromDialogUnits(units, du.x(), du.y(), du.width(), du.height());
  // The control's type is tested as well because the low style bits mean something else elsewhere:
  // 3 is SS_ICON for a static control but BS_AUTOCHECKBOX for a button.
  if ((window->style & SS_TYPEMASK) == SS_ICON && dynamic_cast<const win::StaticControl*>(window)) {
    px.setSize(QSize(32, 32));  // an icon control takes the icon's size
  }
  widget->setGeometry(px);
  // The widget is the filter's parent, so the two are deleted together.
  widget->installEventFilter(new FocusReporter(hwnd, post_, widget));
  views_[hwnd] = View{widget, win::FindWindow(hwnd)->parent, false, false, {}, {}};
}

// A top-level window goes where the model put its centre (the model's screen
// is the real one, in its own units), kept on the screen.
void WindowViews::Place(QWidget* widget, const RECT& modelRect) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size = widget->frameGeometry().size();
  const QPoint center(screen.left() + modelRect.left + Width(modelRect) / 2,
                      screen.top() + modelRect.top + Height(modelRect) / 2);
  int x = center.x() - size.width() / 2;
  int y = center.y() - size.height() / 2;
  // QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a window
  // 400 wide gets x at most 1520. The outer max wins for a window wider than the screen: at 2000
  // the limit is -80, and x becomes 0, keeping the left edge in view.
  x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
  y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height()));
  widget->move(x, y);
}

void WindowViews::ShowDialog(HWND hwnd, View& view) {
  const win::Window& window = *win::FindWindow(hwnd);
  QWidget* widget = view.widget;
  const QString title = ReadableText(window.text);
  if (widget->windowTitle() != title) widget->setWindowTitle(title);
  // Compared with the model's last placed rectangle, not the widget's position, so a window the
  // user has dragged stays there until the model moves it.
  if (window.visible && (!view.shown || !EqualRect(&window.rect, &view.rect))) {
    Place(widget, window.rect);
    view.rect = window.rect;
  }
  if (window.visible && !view.shown) {
    // The model disables the owner of a modal dialog; Qt blocks its input instead.
    const win::Window* owner = win::FindWindow(window.owner);
    // Set before show(), because Qt does not apply a new modality to a window already visible.
    widget->setWindowModality(owner && !owner->enabled ? Qt::ApplicationModal : Qt::NonModal);
    widget->show();
    view.shown = true;
  } else if (!window.visible && view.shown) {
    widget->hide();
    view.shown = false;
  }
  if (window.iconic != view.iconic) {
    view.iconic = window.iconic;
    if (window.iconic) {
      // Reached only when the model's state differs from the one last shown, so repeated calls do
      // not minimise the window again.
      widget->showMinimized();
    } else if (widget->isMinimized()) {
      widget->showNormal();
    }
  }
}

void WindowViews::ShowControl(HWND hwnd, View& view, bool withText) {
  const win::Window& window = *win::FindWindow(hwnd);
  QWidget* widget = view.widget;
  if (widget->isEnabled() != window.enabled) widget->setEnabled(window.enabled);
  // isVisible() would be false for all controls while the dialog is hidden; isVisibleTo gives the
  // control's own state.
  if (widget->isVisibleTo(widget->parentWidget()) != window.visible) widget->setVisible(window.visible);
  if (auto* button = dynamic_cast<QPushButton*>(widget)) {
    const QString text = ReadableText(window.text);
    if (button->text() != text) button->setText(text);
  } else if (auto* label = dynamic_cast<QLabel*>(widget); label && label->pixmap().isNull()) {
    const QString text = ReadableText(window.text);
    if (label->text() != text) label->setText(text);
  } else if (dynamic_cast<EditWidget*>(widget) && withText) {
    ShowEdit(hwnd, view);
  }
}

// The text when it is not what the widget shows (and the model draws it),
// then the selection when the model moved it; the view scrolls to the caret
// after a new text or when the model scrolled, never for a selection alone.
void WindowViews::ShowEdit(HWND hwnd, View& view) {
  const auto& edit = static_cast<const win::EditControl&>(*win::FindWindow(hwnd));
  auto* widget = static_cast<EditWidget*>(view.widget.data());
  if (widget->isReadOnly() != ((edit.style & ES_READONLY) != 0)) widget->SetReadOnly(edit.style & ES_READONLY);
  // While redraw is off, view.selection also stays as it was, so the first showing afterwards
  // still notices what moved.
  if (!edit.redraw) return;
  const bool replaced = widget->ShowBytes(edit.text);
  const Selection selection{edit.selectionStart, edit.selectionEnd, edit.caret, edit.firstVisibleLine};
  if (replaced || !(selection == view.selection)) {
    const bool scroll = replaced || selection.firstLine != view.selection.firstLine;
    widget->ShowSelection(selection.start, selection.end, selection.caret, scroll);
    view.selection = selection;
  }
}

// Replaces the range from..to of the text the user saw: with before "abcd", from 1, to 3 and bytes
// "X", the model ends up with "aXd". The arguments are copied into the act, as it may run after
// the caller has returned.
void WindowViews::ApplyEdit(HWND hwnd, const std::string& before, std::size_t from, std::size_t to,
                            const std::string& bytes) {
  post_([this, hwnd, before, from, to, bytes] {
    // A change that the model's text has overtaken meanwhile (a decode that
    // ran first) is dropped; the next showing puts the model's text up.
    auto* edit = dynamic_cast<win::EditControl*>(win::FindWindow(hwnd));
    if (!edit || edit->text != before) return;
    // EM_REPLACESEL works on the current selection, so the range has to be selected first.
    edit->selectionStart = from;
    edit->selectionEnd = to;
    edit->caret = to;
    SendMessage(hwnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
    // Looked up only after the message, in case the view has gone. Recording the resulting
    // selection as shown keeps the next ShowEdit from taking it for a move by the model and
    // resetting the user's caret.
    if (const auto it = views_.find(hwnd); it != views_.end()) {
      it->second.selection = {edit->selectionStart, edit->selectionEnd, edit->caret, edit->firstVisibleLine};
    }
  });
}

}  // namespace qtfront
