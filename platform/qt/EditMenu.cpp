/*
 * Builds the menu afresh for each call, enables entries by the state of the document and the
 * selection at that moment, and runs it until it closes. A read-only box gets just Copy and Select
 * All.
 */
#include "platform/qt/EditMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTextDocument>

#include "platform/qt/EditWidget.h"

namespace qtfront {
namespace {

// Qt's own words for the entries, in the user's language where Qt has it.
QString Entry(const char* text) { return QCoreApplication::translate("QWidgetTextControl", text); }

}  // namespace

void ShowEditMenu(EditWidget& edit, const QPoint& at, const std::function<std::string()>& pasteText) {
  const bool editable = !edit.isReadOnly();
  const bool selected = edit.textCursor().hasSelection();
  QMenu menu(&edit);
  if (editable) {
    menu.addAction(Entry("&Undo"), &edit, &EditWidget::undo)->setEnabled(edit.document()->isUndoAvailable());
    menu.addAction(Entry("&Redo"), &edit, &EditWidget::redo)->setEnabled(edit.document()->isRedoAvailable());
    menu.addSeparator();
    menu.addAction(Entry("Cu&t"), &edit, &EditWidget::cut)->setEnabled(selected);
  }
  menu.addAction(Entry("&Copy"), &edit, &EditWidget::copy)->setEnabled(selected);
  if (editable) {
    // The entry stays enabled, since what there is to paste is unknown until it is fetched.
    // Capturing by reference works because exec() below does not return while the menu is open.
    menu.addAction(Entry("&Paste"), &edit, [&edit, &pasteText] { edit.PasteBytes(pasteText()); });
    menu.addAction(Entry("Delete"), &edit, [&edit] { edit.textCursor().removeSelectedText(); })->setEnabled(selected);
  }
  menu.addSeparator();
  menu.addAction(Entry("Select All"), &edit, &EditWidget::selectAll)->setEnabled(!edit.document()->isEmpty());
  menu.exec(at);
}

}  // namespace qtfront
