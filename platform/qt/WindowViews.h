// The widgets that show the model's dialogs: one top-level DialogWidget per
// dialog window, one child widget per control, laid out from the dialog units
// through the template font's base units (DialogLayout.h). Show() brings each
// widget up to its window's present state; what the user does with a widget
// is handed to `post` as an act on the model.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/DialogLayout.h"
#include "platform/qt/EditWidget.h"
#include "platform/model/Handles.h"

namespace qtfront {

class WindowViews {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // `dropped` hears of the paths of every drop before it goes to the model;
  // the edit boxes' middle clicks ask `askSelection` (EditWidget.h).
  WindowViews(Post post, std::function<void(const std::vector<std::string>&)> dropped,
              EditWidget::SelectionAsk askSelection);
  ~WindowViews();
  WindowViews(const WindowViews&) = delete;
  WindowViews& operator=(const WindowViews&) = delete;

  // Creates the widgets of new dialog windows and brings every widget up to
  // its window's state; `withText` false leaves edit texts as they are (acts
  // that change them are still waiting).
  void Show(bool withText);
  // The window is gone: its widgets go too.
  void Forget(HWND hwnd);
  void SetIcon(HWND dialog, int iconId);

  QWidget* WidgetOf(HWND hwnd) const;
  EditWidget* EditOf(HWND hwnd) const;
  // The dialog window a widget (or one of its children) shows, or null.
  HWND DialogOf(const QWidget* widget) const;
  HWND WindowOf(const QWidget* widget) const;

 private:
  struct Selection {
    std::size_t start = 0, end = 0, caret = 0, firstLine = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
  };
  struct View {
    QPointer<QWidget> widget;
    HWND dialog = nullptr;  // the dialog it belongs to (itself for a dialog)
    bool shown = false;
    bool iconic = false;
    RECT rect{};
    Selection selection;
  };

  void CreateDialog(HWND dialog);
  void CreateControl(HWND control, QWidget* parent, BaseUnits units);
  void ShowDialog(HWND hwnd, View& view);
  void ShowControl(HWND hwnd, View& view, bool withText);
  void ShowEdit(HWND hwnd, View& view);
  void Place(QWidget* widget, const RECT& modelRect);
  void ApplyEdit(HWND hwnd, const std::string& before, std::size_t from, std::size_t to, const std::string& bytes);

  Post post_;
  std::function<void(const std::vector<std::string>&)> dropped_;
  EditWidget::SelectionAsk askSelection_;
  std::map<HWND, View> views_;
};

}  // namespace qtfront
