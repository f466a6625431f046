// Hands the embedded resource data to the window system's registry.
#include <cstddef>
#include <string>

#include "platform/api/ResourceRegistry.h"
#include "resources/dialog_templates.h"
#include "resources/resources.h"

#include "resources/icon2.xpm"

// Passes the dialog templates, the icon and byte arrays defined elsewhere to the window system,
// under the numbers or names they are looked up by. Arrays that are registered come with a size;
// the other three have none and are handed out as C strings, so they must end in a NUL.
extern const unsigned char helptext_bytes[];
extern const std::size_t helptext_bytes_size;
extern const unsigned char string_57344_bytes[];
extern const std::size_t string_57344_bytes_size;
extern const unsigned char string_57345_bytes[];
extern const std::size_t string_57345_bytes_size;
extern const unsigned char too_large_text[];
extern const unsigned char not_delivered_text[];
extern const unsigned char dialog_font_name[];

namespace resources {
namespace {

// The explicit length keeps any NUL inside the data and needs none at its end.
std::string Bytes(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

void RegisterProgramResources() {
  RegisterDialogTemplates();
  RegisterProgramIcon();
  RegisterStringTable();
  RegisterHelpText();
}

void RegisterDialogTemplates() {
  // The address stays valid until exit: each template is a function-local static, built on first
  // use.
  win::RegisterDialogTemplate(IDD_CLIPDLG, &MainDialogTemplate());
  win::RegisterDialogTemplate(IDD_ABOUTBOX, &AboutBoxTemplate());
}

void RegisterProgramIcon() { win::RegisterIcon(IDI_KAIMOJI, icon2_xpm); }

void RegisterStringTable() {
  win::RegisterString(IDS_APP_TITLE, Bytes(string_57344_bytes, string_57344_bytes_size));
  win::RegisterString(IDS_MEMORY_ERROR, Bytes(string_57345_bytes, string_57345_bytes_size));
}

// The whole 2,000-byte block, NUL padding included: the About box stops at
// the first NUL itself.
void RegisterHelpText() { win::RegisterResource("TEXT", "HELPTEXT", helptext_bytes, helptext_bytes_size); }

const char* TooLargeText() { return reinterpret_cast<const char*>(too_large_text); }

const char* NotDeliveredText() { return reinterpret_cast<const char*>(not_delivered_text); }

// Called while a template is being built, so RegisterDialogTemplates already needs these bytes.
const char* DialogFontName() { return reinterpret_cast<const char*>(dialog_font_name); }

}  // namespace resources
