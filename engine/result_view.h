// The result view: what the form message decoder needs of the window that
// shows its display text. These five operations are the whole contract; the
// main dialog provides them on its edit box, the command-line decoder on a
// byte string, the tests on a recorder.
#pragma once

#include <string_view>

namespace jconv {

class ResultView {
 public:
  virtual ~ResultView() = default;

  // The view's text becomes empty.
  virtual void Clear() = 0;

  // Off: the text may change without being repainted. On: the view shows
  // its current text.
  virtual void SetRedraw(bool on) = 0;

  // Adds the bytes after everything already in the view, whatever the
  // user's selection is.
  virtual void Append(std::string_view text) = 0;

  // The "&EUC to SJIS" button accepts (true) or refuses (false) clicks.
  virtual void EnableEucButton(bool enable) = 0;

  // Tells the user that the message is no form data. The text is Shift-JIS;
  // the call returns once the user has seen it.
  virtual void ReportFormatError(std::string_view message) = 0;
};

}  // namespace jconv
