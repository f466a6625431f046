// Another program that takes an X selection and then stops answering, as a
// hung program does, or answers only after a while.
//
//   stuck_owner READY_FILE SECONDS MODE [primary]
//
//   silent    answers nothing at all
//   promises  offers UTF8_STRING, never sends it
//   late      offers UTF8_STRING, sends "late=1" two seconds after it is asked
//   slow      offers UTF8_STRING, sends "slow=1" a third of a second after it is asked
//
// It takes the CLIPBOARD, or with `primary` the PRIMARY selection (what a
// middle click pastes). READY_FILE is created once it owns the selection; it
// ends after SECONDS.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Answer(Display* display, const XSelectionRequestEvent& request, Atom type, int format, const void* data,
            int count) {
  XChangeProperty(display, request.requestor, request.property, type, format, PropModeReplace,
                  static_cast<const unsigned char*>(data), count);
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = request.property;
  reply.xselection.time = request.time;
  XSendEvent(display, request.requestor, False, 0, &reply);
  XFlush(display);
}

struct Late {
  XSelectionRequestEvent request;
  Clock::time_point due;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  const bool promises = std::strcmp(argv[3], "promises") == 0;
  const bool slow = std::strcmp(argv[3], "slow") == 0;
  const bool late = slow || std::strcmp(argv[3], "late") == 0;
  const auto delay = slow ? std::chrono::milliseconds(300) : std::chrono::milliseconds(2000);
  const char* const text = slow ? "slow=1" : "late=1";
  const bool primary = argc == 5 && std::strcmp(argv[4], "primary") == 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom selection = primary ? XA_PRIMARY : XInternAtom(display, "CLIPBOARD", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XSetSelectionOwner(display, selection, window, CurrentTime);
  if (XGetSelectionOwner(display, selection) != window) return 1;
  if (std::FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);

  std::vector<Late> due;
  const auto end = Clock::now() + std::chrono::seconds(std::atoi(argv[2]));
  while (Clock::now() < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != SelectionRequest || !(promises || late)) continue;
      const XSelectionRequestEvent& request = event.xselectionrequest;
      if (request.target == targets) {
        const Atom offered[] = {targets, utf8};
        Answer(display, request, XA_ATOM, 32, offered, 2);
      } else if (late && request.target == utf8) {
        due.push_back({request, Clock::now() + delay});
      }
    }
    for (auto it = due.begin(); it != due.end();) {
      if (Clock::now() < it->due) {
        ++it;
        continue;
      }
      Answer(display, it->request, utf8, 8, text, static_cast<int>(std::strlen(text)));
      it = due.erase(it);
    }
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, 50);
  }
  XCloseDisplay(display);
  return 0;
}
