// Dialog units to pixels, as the dialog font measures them: a horizontal unit
// is a quarter of the font's average character width, a vertical unit an
// eighth of its height. The model keeps its own fixed units; the real window
// takes its proportions from the template through these.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/api/DialogTemplate.h"
#include "platform/model/Handles.h"

namespace qtfront {

struct BaseUnits {
  int x = 0;  // average character width
  int y = 0;  // character height
};

// The template's font, with the Windows faces Linux lacks replaced by their
// counterparts ("ＭＳ ゴシック" by IPAGothic, fixed pitch as it is).
QFont DialogFontOf(const win::DialogFont& font);
BaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units to pixels (rounded to the nearest pixel).
QRect PixelsFromDialogUnits(BaseUnits units, int x, int y, int cx, int cy);

// A model window's rectangle in the model's pixels back to dialog units.
QRect DialogUnitsOfModelRect(const RECT& rect);

}  // namespace qtfront
