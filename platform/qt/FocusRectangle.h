// Keyboard focus on a push button shown as the system it imitates shows it:
// a dotted rectangle in the text colour around the label, whenever the button
// has the focus (Qt's styles show focus only after some keys, or not at all).
#pragma once

#include <QPushButton>
#include <QRect>

namespace qtfront {

// From now on `button` draws the rectangle while it has the focus.
void ShowFocusRectangle(QPushButton* button);

// Where the rectangle goes: around the label as it is drawn, in the
// button's coordinates.
QRect FocusRectOf(const QPushButton& button);

}  // namespace qtfront
