// xdnd_drop WINDOW URI...: drops files on an X window the way a file manager
// does, by the XDND protocol (version 5): enter, position over the window's
// centre, drop, hand over text/uri-list when asked, wait for the end.
// Exits 0 when the target took the drop, 1 when it refused, 2 on a failure.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The XDND atoms, interned once per connection. False for only_if_exists makes the server create a
// missing atom.
struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, copy, uriList;
  explicit Atoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        copy(XInternAtom(d, "XdndActionCopy", False)),
        uriList(XInternAtom(d, "text/uri-list", False)) {}
};

void Send(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  // With an empty event mask the server sends the event to the client that created the target
  // window.
  XSendEvent(d, target, False, NoEventMask, &e);
  XFlush(d);
}

// A server time stamp, from a property change of our own window.
Time ServerTime(Display* d, Window w) {
  XSelectInput(d, w, PropertyChangeMask);
  const unsigned char none = 0;
  // Appending zero bytes changes no content but still raises a PropertyNotify, which carries the
  // server's time. The mask must be selected first, or the wait below would have no event to end
  // it.
  XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeAppend, &none, 0);
  XEvent e;
  XWindowEvent(d, w, PropertyChangeMask, &e);
  return e.xproperty.time;
}

void AnswerSelection(Display* d, const Atoms& a, const XSelectionRequestEvent& r, const std::string& uris) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  // None tells the requestor that the conversion was refused; it stands for every target but
  // text/uri-list.
  reply.xselection.property = None;
  if (r.target == a.uriList) {
    // Old clients may leave the property None; the convention is then to use the target atom as
    // the property's name.
    const Atom property = r.property ? r.property : r.target;
    XChangeProperty(d, r.requestor, property, a.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
    reply.xselection.property = property;
  }
  XSendEvent(d, r.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: xdnd_drop WINDOW URI...\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  const Atoms a(d);
  // Base 0 takes the id in decimal or as 0x hexadecimal.
  const Window target = std::strtoul(argv[1], nullptr, 0);
  std::string uris;
  // text/uri-list ends every line with CR LF, the last one too.
  for (int i = 2; i < argc; ++i) uris += std::string(argv[i]) + "\r\n";

  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, target, &attributes)) return 2;
  int x = 0, y = 0;
  Window child;
  // XdndPosition wants root coordinates: a 400x300 window at (100, 50) has its centre at (300,
  // 200).
  XTranslateCoordinates(d, target, DefaultRootWindow(d), attributes.width / 2, attributes.height / 2, &x, &y, &child);

  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Time now = ServerTime(d, source);
  // The selection must be ours before the target hears of the drag, since it may ask for the data
  // from then on.
  XSetSelectionOwner(d, a.selection, source, now);

  // The top byte of the second value is the protocol version, 5. Its lowest bit stays 0 because
  // the types, here just one, fit in the message's three slots.
  Send(d, target, a.enter, static_cast<long>(source), 5L << 24, static_cast<long>(a.uriList), 0, 0);
  // x goes in the high 16 bits and y in the low: (300, 200) becomes 0x012C00C8.
  Send(d, target, a.position, static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y, static_cast<long>(now),
       static_cast<long>(a.copy));

  // The phase lets only the first status count; a later one must not send a second drop.
  enum { Positioning, Dropped } phase = Positioning;
  bool accepted = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < limit) {
    if (!XPending(d)) {
      struct timespec pause{0, 5'000'000};
      nanosleep(&pause, nullptr);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    // Answered in either phase, as a target may read the data before the drop or after it.
    if (e.type == SelectionRequest) {
      AnswerSelection(d, a, e.xselectionrequest, uris);
    } else if (e.type == ClientMessage && e.xclient.message_type == a.status && phase == Positioning) {
      // Bit 0 of the second value says whether the target would accept a drop here.
      accepted = e.xclient.data.l[1] & 1;
      if (!accepted) break;
      Send(d, target, a.drop, static_cast<long>(source), 0, static_cast<long>(now), 0, 0);
      phase = Dropped;
    } else if (e.type == ClientMessage && e.xclient.message_type == a.finished) {
      XCloseDisplay(d);
      return 0;
    }
  }
  XCloseDisplay(d);
  // Reached without XdndFinished: 2 if the drop was accepted but not finished within the ten
  // seconds, 1 if it was refused or no status came.
  return accepted ? 2 : 1;
}
