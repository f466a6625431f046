#include "platform/qt/DialogLayout.h"

#include <QFontMetrics>
#include <string_view>

#include "platform/qt/Cp932.h"
#include "platform/model/Screen.h"

namespace qtfront {
namespace {

struct FaceSubstitute {
  std::string_view windowsFace;  // as the template holds it, in code page 932
  const char* debianFace;
};

// Windows faces the templates name, and the Debian faces of the same shape.
// Matched on the bytes, so that opening the window needs no code page table.
constexpr FaceSubstitute kFaces[] = {
    // ＭＳ ゴシック; fixed pitch, fonts-ipafont-gothic
    {"\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", "IPAGothic"},
};

int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

}  // namespace

QFont DialogFontOf(const win::DialogFont& font) {
  QString face;
  for (const FaceSubstitute& s : kFaces) {
    if (font.name == s.windowsFace) face = QString::fromLatin1(s.debianFace);
  }
  QFont qfont(face.isEmpty() ? ReadableText(font.name) : face);
  qfont.setStyleHint(QFont::TypeWriter);
  if (font.pointSize > 0) qfont.setPointSize(font.pointSize);
  return qfont;
}

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.averageCharWidth(), metrics.height()};
}

QRect PixelsFromDialogUnits(BaseUnits units, int x, int y, int cx, int cy) {
  const int left = MulDiv(x, units.x, 4);
  const int top = MulDiv(y, units.y, 8);
  const int right = MulDiv(x + cx, units.x, 4);
  const int bottom = MulDiv(y + cy, units.y, 8);
  return QRect(left, top, right - left, bottom - top);
}

QRect DialogUnitsOfModelRect(const RECT& rect) {
  const SIZE base = win::kDialogBaseUnits;
  auto ux = [&](int px) { return px * 4 / base.cx; };
  auto uy = [&](int px) { return px * 8 / base.cy; };
  return QRect(ux(rect.left), uy(rect.top), ux(rect.right) - ux(rect.left), uy(rect.bottom) - uy(rect.top));
}

}  // namespace qtfront
