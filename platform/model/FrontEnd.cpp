#include "platform/model/FrontEnd.h"

namespace win {
namespace {

// Without a front end nothing ever comes: a modal loop that waits ends the program.
class NoFrontEnd : public FrontEnd {
 public:
  void WaitForInput() override { throw FrontEndClosed{}; }
};

NoFrontEnd none;
FrontEnd* current = &none;

}  // namespace

void SetFrontEnd(FrontEnd* frontEnd) { current = frontEnd ? frontEnd : &none; }

FrontEnd& GetFrontEnd() { return *current; }

}  // namespace win
