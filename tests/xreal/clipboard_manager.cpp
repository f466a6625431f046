// The desktop's clipboard manager, as a program that quits asks it to keep
// what it copied (SAVE_TARGETS on the CLIPBOARD_MANAGER selection):
//
//   clipboard_manager READY_FILE SECONDS saves   takes every target of the
//                                                clipboard, then the clipboard
//                                                itself, and answers
//   clipboard_manager READY_FILE SECONDS silent  never answers (a hung one)
//
// READY_FILE is created once it is the manager; it ends after SECONDS.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One converted selection value as Xlib hands it over. The format gives 8, 16 or 32 bits an item,
// but format 32 items are stored as longs, so three atoms take 24 bytes where a long has eight.
struct Saved {
  Atom type = None;
  int format = 8;
  std::vector<unsigned char> bytes;
};

// Owns the manager selection through an unmapped window, which is also the requestor for its own
// conversions. A save request makes Handle copy the clipboard's targets into saved_ and take the
// clipboard over; later clipboard requests are served from saved_.
class Manager {
 public:
  explicit Manager(Display* display)
      : display_(display),
        window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
        clipboard_(XInternAtom(display, "CLIPBOARD", False)),
        manager_(XInternAtom(display, "CLIPBOARD_MANAGER", False)),
        saveTargets_(XInternAtom(display, "SAVE_TARGETS", False)),
        targets_(XInternAtom(display, "TARGETS", False)),
        property_(XInternAtom(display, "MANAGER_TRANSFER", False)) {}

  bool Start() {
    XSetSelectionOwner(display_, manager_, window_, CurrentTime);
    // Setting an owner reports no result, so the server is asked who holds the selection; the
    // round trip also ensures that the claim has been processed.
    return XGetSelectionOwner(display_, manager_) == window_;
  }

  void Handle(const XEvent& event, bool saves) {
    if (event.type != SelectionRequest) return;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    if (request.selection == manager_ && request.target == saveTargets_) {
      if (!saves) return;  // never answered
      // Save finishes before the answer goes out, because the program asking may quit on receiving
      // it and its clipboard data would go with it.
      Save();
      Answer(request, request.property);
    } else if (request.selection == clipboard_) {
      Answer(request, Serve(request) ? request.property : None);
    } else {
      Answer(request, None);
    }
  }

 private:
  // Every target the owner offers, then the clipboard.
  void Save() {
    const std::optional<Saved> list = Fetch(targets_);
    if (!list || list->format != 32) return;
    std::vector<Atom> offered(list->bytes.size() / sizeof(long));
    for (std::size_t i = 0; i < offered.size(); ++i) {
      long atom = 0;
      std::memcpy(&atom, list->bytes.data() + i * sizeof atom, sizeof atom);
      offered[i] = static_cast<Atom>(atom);
    }
    for (const Atom target : offered) {
      if (target == targets_ || IsSideEffect(target)) continue;
      if (std::optional<Saved> data = Fetch(target)) saved_[target] = std::move(*data);
    }
    // Done only after the last Fetch: once this window owns the clipboard, conversions would come
    // back to this program instead of the one that copied.
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
  }

  // These targets ask the owner for an action or describe the request or the ownership, not the
  // copied content, so Save does not fetch them as data.
  bool IsSideEffect(Atom target) const {
    char* name = XGetAtomName(display_, target);
    const std::string n = name ? name : "";
    XFree(name);
    return n == "MULTIPLE" || n == "TIMESTAMP" || n == "SAVE_TARGETS" || n == "DELETE";
  }

  // One target of the clipboard, waiting a second at most.
  std::optional<Saved> Fetch(Atom target) {
    // Clears any value left by an earlier conversion, so that Read cannot take it for this one's.
    XDeleteProperty(display_, window_, property_);
    XConvertSelection(display_, clipboard_, target, property_, window_, CurrentTime);
    XFlush(display_);
    const auto end = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < end) {
      XEvent event;
      // Takes only this window's SelectionNotify and leaves other events queued for the main loop;
      // the ten-millisecond poll lets the deadline be checked again.
      if (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event)) {
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        poll(&p, 1, 10);
        continue;
      }
      // A late reply to a conversion that was given up carries another target and is dropped.
      if (event.xselection.target != target) continue;
      if (event.xselection.property == None) return std::nullopt;
      return Read();
    }
    return std::nullopt;
  }

  std::optional<Saved> Read() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    // The length counts 32-bit units, so one call reads up to 4 MiB; True deletes the property
    // once it has been read to its end.
    if (XGetWindowProperty(display_, window_, property_, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &value) != Success) {
      return std::nullopt;
    }
    Saved saved{type, format, {}};
    const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    if (value) saved.bytes.assign(value, value + count * unit);
    XFree(value);
    return saved;
  }

  bool Serve(const XSelectionRequestEvent& request) {
    if (request.target == targets_) {
      std::vector<long> offered{static_cast<long>(targets_)};
      for (const auto& [target, data] : saved_) offered.push_back(static_cast<long>(target));
      XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
      return true;
    }
    const auto found = saved_.find(request.target);
    if (found == saved_.end()) return false;
    const Saved& data = found->second;
    const std::size_t unit = data.format == 32 ? sizeof(long) : static_cast<std::size_t>(data.format / 8);
    XChangeProperty(display_, request.requestor, request.property, data.type, data.format, PropModeReplace,
                    data.bytes.data(), static_cast<int>(data.bytes.size() / unit));
    return true;
  }

  // The reply repeats the request's selection, target and time so that the requestor can match it;
  // a property of None means the request was refused.
  void Answer(const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, 0, &reply);
    XFlush(display_);
  }

  Display* display_;
  Window window_;
  Atom clipboard_, manager_, saveTargets_, targets_, property_;
  std::map<Atom, Saved> saved_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const bool saves = std::strcmp(argv[3], "saves") == 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  Manager manager(display);
  if (!manager.Start()) return 1;
  // Created only after Start has succeeded, so whoever waits for the file finds the selection
  // owned.
  if (std::FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);

  const auto end = Clock::now() + std::chrono::seconds(std::atoi(argv[2]));
  while (Clock::now() < end) {
    // Empties Xlib's own queue before polling, since events already read from the socket would not
    // wake poll; the 100 ms limit there keeps the end time checked.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      manager.Handle(event, saves);
    }
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, 100);
  }
  XCloseDisplay(display);
  return 0;
}
