#include "platform/win32/DialogTemplateBytes.h"

#include <string>

namespace win32 {
namespace {

// The predefined window classes, by the atoms the format names them with.
WORD ClassAtom(win::ControlKind kind) {
  switch (kind) {
    case win::ControlKind::Button: return 0x0080;
    case win::ControlKind::Edit: return 0x0081;
    case win::ControlKind::Static: return 0x0082;
  }
  return 0x0082;
}

class Writer {
 public:
  void Word(unsigned value) { words_.push_back(static_cast<WORD>(value)); }
  void Dword(DWORD value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  // A NUL-terminated UTF-16 string from Shift-JIS bytes (code page 932
  // whatever the system's own is: the templates are written in it).
  void Text(const std::string& bytes) {
    if (!bytes.empty()) {
      const int size = static_cast<int>(bytes.size());
      const int units = ::MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
      std::wstring wide(static_cast<std::size_t>(units), L'\0');
      ::MultiByteToWideChar(932, 0, bytes.data(), size, wide.data(), units);
      for (wchar_t unit : wide) Word(static_cast<WORD>(unit));
    }
    Word(0);
  }
  void Ordinal(unsigned value) {
    Word(0xFFFF);
    Word(value);
  }
  void AlignToDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;
};

void WriteControl(Writer& out, const win::ControlTemplate& control) {
  out.AlignToDword();
  out.Dword(control.style);
  out.Dword(0);  // no extended style
  out.Word(static_cast<unsigned>(control.x));
  out.Word(static_cast<unsigned>(control.y));
  out.Word(static_cast<unsigned>(control.cx));
  out.Word(static_cast<unsigned>(control.cy));
  out.Word(static_cast<unsigned>(control.id) & 0xFFFF);  // -1 is 0xFFFF
  out.Ordinal(ClassAtom(control.kind));
  const bool icon = control.kind == win::ControlKind::Static && (control.style & SS_TYPEMASK) == SS_ICON;
  if (icon) {
    out.Ordinal(static_cast<unsigned>(control.icon));
  } else {
    out.Text(control.text);
  }
  out.Word(0);  // no creation data
}

}  // namespace

std::vector<WORD> DialogTemplateBytes(const win::DialogTemplate& dialog) {
  Writer out;
  out.Dword(dialog.style);
  out.Dword(0);  // no extended style
  out.Word(static_cast<unsigned>(dialog.controls.size()));
  out.Word(static_cast<unsigned>(dialog.x));
  out.Word(static_cast<unsigned>(dialog.y));
  out.Word(static_cast<unsigned>(dialog.cx));
  out.Word(static_cast<unsigned>(dialog.cy));
  out.Word(0);  // no menu
  out.Word(0);  // the dialog manager's own window class
  out.Text(dialog.caption);
  if (dialog.style & DS_SETFONT) {
    out.Word(static_cast<unsigned>(dialog.font.pointSize));
    out.Text(dialog.font.name);
  }
  for (const win::ControlTemplate& control : dialog.controls) WriteControl(out, control);
  return out.Take();
}

}  // namespace win32
