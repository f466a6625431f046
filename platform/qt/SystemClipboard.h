// The model's clipboard and the desktop's, kept the same.
//
// Another program's change becomes the model's CF_TEXT: the exact bytes of a
// text/plain;charset=Shift_JIS flavour when there is one, else the Unicode text
// in code page 932 ('?' for what it lacks); the model then tells its viewers
// once. The program's own change (FrontEnd::ClipboardChanged) goes out as
// Unicode text beside the exact bytes, with a private mark so that the
// desktop's echo of it is not taken for another change.
#pragma once

#include <QObject>
#include <functional>

class QMimeData;

namespace qtfront {

class SystemClipboard {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // Acts that change the model are handed to `post`, to run when the model waits.
  explicit SystemClipboard(Post post);
  ~SystemClipboard();
  SystemClipboard(const SystemClipboard&) = delete;
  SystemClipboard& operator=(const SystemClipboard&) = delete;

  // The desktop's clipboard into the model, now (before the program starts).
  void Import();
  // The model's clipboard out to the desktop's.
  void Export();

 private:
  void DesktopChanged();
  bool IsOwn(const QMimeData* data) const;

  Post post_;
  QMetaObject::Connection connection_;
  unsigned long long serial_ = 0;
  bool importing_ = false;
};

}  // namespace qtfront
