#include "platform/qt/DialogLayout.h"

#include <QFontMetrics>
#include <string_view>

#include "platform/qt/Cp932.h"
#include "platform/win/Resources.h"
#include "platform/win/Screen.h"
#include "platform/win/Window.h"

namespace qtfront {
namespace {

struct FaceSubstitute {
  const char16_t* windows;
  const char* linux;
};

constexpr FaceSubstitute kFaces[] = {
    {u"ＭＳ ゴシック", "IPAGothic"},
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},
};

int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

// Bits the window system may change after creation.
constexpr DWORD kStateBits = WS_VISIBLE | WS_DISABLED;

// Template numbers are 16-bit resource ids.
constexpr int kLastTemplateId = 0x7FFF;

}  // namespace

QFont DialogFontOf(const win::DialogFont& font) {
  QString face = ReadableText(font.name);
  for (const FaceSubstitute& s : kFaces) {
    if (face == QString::fromUtf16(s.windows)) face = QString::fromLatin1(s.linux);
  }
  QFont qfont(face);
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

const win::DialogTemplate* TemplateOf(HWND dialog) {
  const win::Window* window = win::FindWindow(dialog);
  if (!window) return nullptr;
  const QRect units = DialogUnitsOfModelRect(window->rect);
  for (int id = 1; id <= kLastTemplateId; ++id) {
    const win::DialogTemplate* t = win::FindDialogTemplate(id);
    if (t && t->caption == window->text && (t->style | kStateBits) == (window->style | kStateBits) && t->cx == units.width() &&
        t->cy == units.height()) {
      return t;
    }
  }
  return nullptr;
}

}  // namespace qtfront
