/*
 * Reads another program's selection over a private xcb connection, through an invisible 1x1 window
 * whose properties receive the data. The non-waiting path stores one pending request; the socket
 * notifier then drives DrainEvents, Dispatch and TakeAnswer or PartArrived until AnswerPending
 * calls back. The waiting path polls the same connection in WaitFor and passes events it does not
 * want to Dispatch, so a pending request can finish meanwhile. A wait for any reply can move
 * events from the socket into xcb's queue, where the notifier does not see them, so the request
 * methods end by draining that queue.
 */
#include "platform/qt/XClipboard.h"

#include <poll.h>

#include <QEventLoop>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qtfront {
namespace {

using Clock = std::chrono::steady_clock;

// Properties of our window that receive the answers, used in turn.
constexpr int kProperties = 4;
// More is never taken: the program refuses a text beyond 32K anyway.
constexpr std::size_t kMostBytes = 16u << 20;

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;  // xcb replies and events are malloc'd

// The top bit marks an event sent by another client with SendEvent, as an owner's SelectionNotify
// is. Without the mask such an event reads as 31 + 128 = 159 and never equals XCB_SELECTION_NOTIFY
// (31).
int EventType(const xcb_generic_event_t* event) { return event->response_type & 0x7F; }

const char* NameOf(XClipboard::Selection selection) {
  return selection == XClipboard::Selection::kPrimary ? "PRIMARY" : "CLIPBOARD";
}

}  // namespace

std::unique_ptr<XClipboard> XClipboard::Open(Selection selection) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even when it fails, and that object must still be given back
  // with xcb_disconnect.
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return std::unique_ptr<XClipboard>(new XClipboard(connection, selection));
}

XClipboard::XClipboard(xcb_connection_t* connection, Selection selection) : connection_(connection) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  window_ = xcb_generate_id(connection_);
  // The parts of an INCR transfer are announced only by PropertyNotify, so this mask is what lets
  // PartArrived and ReadIncrementally see them. SelectionNotify needs no mask.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  selection_ = Atom(NameOf(selection));
  targets_ = Atom("TARGETS");
  for (int i = 0; i < kProperties; ++i) properties_.push_back(Atom("KAIMOJI_SELECTION_" + std::to_string(i)));
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { DrainEvents(); });
  timeout_.setSingleShot(true);
  QObject::connect(&timeout_, &QTimer::timeout, [this] {
    if (pending_) AnswerPending({});
  });
}

XClipboard::~XClipboard() {
  // The notifier watches the connection's descriptor, so it goes before xcb_disconnect closes it;
  // as a member it would otherwise outlive the descriptor.
  notifier_.reset();
  xcb_destroy_window(connection_, window_);
  xcb_disconnect(connection_);
}

// The first use of a name costs a round trip to the server, later ones are answered from the map.
// Both maps are filled, so AtomName knows the atom without asking.
xcb_atom_t XClipboard::Atom(const std::string& name) {
  if (const auto found = atoms_.find(name); found != atoms_.end()) return found->second;
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data());
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  atoms_[name] = atom;
  names_[atom] = name;
  return atom;
}

std::string XClipboard::AtomName(xcb_atom_t atom) {
  if (const auto found = names_.find(atom); found != names_.end()) return found->second;
  const Reply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
  std::string name;
  // The name in the reply has no terminating NUL, so its length must be passed.
  if (reply) name.assign(xcb_get_atom_name_name(reply.get()), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
  names_[atom] = name;
  return name;
}

xcb_window_t XClipboard::Owner(xcb_atom_t selection) {
  const Reply<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr));
  return reply ? reply->owner : XCB_NONE;
}

// Takes the properties in rotation: requests 0 to 3 write to properties 0 to 3, and request 4 uses
// property 0 again. The old value is deleted first so that a leftover is not read as the new
// answer, and the flush is needed because xcb only buffers requests.
xcb_atom_t XClipboard::Request(xcb_atom_t target, xcb_atom_t selection) {
  const xcb_atom_t property = properties_[nextProperty_++ % properties_.size()];
  xcb_delete_property(connection_, window_, property);
  xcb_convert_selection(connection_, window_, selection, target, property, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  return property;
}

// Queued events are looked at before the deadline, so one that has already come is found even when
// time is up. The result of poll is not needed: after a wake-up, a timeout or a signal the loop
// checks the queue and the clock afresh. With 1000 ms allowed and an unwanted event after 300 ms,
// the next poll lasts at most 700 ms. Dispatch may run a pending request's callback inside this
// wait.
bool XClipboard::WaitFor(const std::function<bool(xcb_generic_event_t*)>& done, Clock::time_point deadline) {
  for (;;) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
      const Reply<xcb_generic_event_t> event(raw);
      if (done(event.get())) return true;
      Dispatch(event.get());
    }
    if (xcb_connection_has_error(connection_)) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

void XClipboard::DrainEvents() {
  while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
    const Reply<xcb_generic_event_t> event(raw);
    Dispatch(event.get());
  }
}

void XClipboard::Dispatch(xcb_generic_event_t* event) {
  if (EventType(event) == XCB_SELECTION_NOTIFY) {
    TakeAnswer(*reinterpret_cast<const xcb_selection_notify_event_t*>(event));
  } else if (EventType(event) == XCB_PROPERTY_NOTIFY) {
    PartArrived(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
  }
}

// Only the answer to the request still waiting counts; a refusal (no
// property) is an answer too. An answer in parts (INCR) is followed here,
// part by part, so that the window keeps answering meanwhile.
void XClipboard::TakeAnswer(const xcb_selection_notify_event_t& notify) {
  if (notify.requestor != window_) return;
  // The manager's answer belongs to no pending request, so it is tested before pending_. A refusal
  // ends the wait too, as HandOver judges success by the owner. HandOver has interned both names
  // by then, so Atom costs no round trip here.
  if (handedOver_ && notify.selection == Atom("CLIPBOARD_MANAGER") && notify.target == Atom("SAVE_TARGETS")) {
    handedOver_();
    return;
  }
  // Once parts are being followed, a further SelectionNotify must not restart or end the transfer.
  if (!pending_ || pending_->parts || notify.target != pending_->target) return;
  if (notify.property != XCB_NONE && notify.property != pending_->property) return;
  const std::optional<Data> data = notify.property == XCB_NONE ? std::nullopt : ReadValue(notify.property);
  if (!data || data->type != "INCR") return AnswerPending(data);
  pending_->parts = Data{};
  // Two bounds run from here: the timer, restarted for each part, and giveUp, which stays fixed
  // for the whole transfer.
  pending_->giveUp = Clock::now() + kPartsTime;
  timeout_.start(kAnswerTime);
}

// Each part is a new value of the property, given up on as ReadIncrementally does.
void XClipboard::PartArrived(const xcb_property_notify_event_t& notify) {
  // Our own deleting read raises a PropertyNotify as well, with another state, so only new values
  // count. The one for the INCR announcement itself comes before its SelectionNotify, while parts
  // is still unset, and is passed over.
  if (!pending_ || !pending_->parts || notify.window != window_ || notify.atom != pending_->property ||
      notify.state != XCB_PROPERTY_NEW_VALUE) {
    return;
  }
  switch (TakePart(pending_->property, *pending_->parts)) {
    case Part::kEnd: return AnswerPending(std::move(pending_->parts));
    case Part::kLost: return AnswerPending(std::nullopt);
    case Part::kMore: break;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pending_->giveUp - Clock::now());
  if (left.count() <= 0) return AnswerPending(std::nullopt);
  // 4600 ms into the parts, 400 ms are left of kPartsTime, so the timer gets 400 ms rather than
  // 1000.
  timeout_.start(std::min(kAnswerTime, left));
}

// Taken by value: the data may be the pending request's own, which goes first.
void XClipboard::AnswerPending(std::optional<Data> data) {
  // The callback is moved out and the request cleared before the call, because the callback may
  // ask again; clearing afterwards would wipe out that new request.
  const Answered answered = std::move(pending_->answered);
  pending_.reset();
  timeout_.stop();
  answered(data);
}

void XClipboard::AskTargets(std::function<void(const Targets&)> answered) {
  AskAtom(targets_, [this, answered = std::move(answered)](const std::optional<Data>& data) {
    answered(data ? TargetNames(*data) : Targets{});
  });
}

void XClipboard::Ask(const std::string& target, Answered answered) { AskAtom(Atom(target), std::move(answered)); }

void XClipboard::AskAtom(xcb_atom_t target, Answered answered) {
  pending_.reset();
  timeout_.stop();
  // Without an owner the callback runs before this returns, so callers must be ready for an answer
  // during the call.
  if (!HasOwner()) {
    DrainEvents();
    answered(std::nullopt);
    return;
  }
  pending_ = Pending{target, Request(target), std::move(answered), std::nullopt, {}};
  timeout_.start(kAnswerTime);
  DrainEvents();
}

// The SelectionNotify that answers `target` in `property` (or refuses it).
std::optional<xcb_atom_t> XClipboard::AwaitAnswer(xcb_atom_t target, xcb_atom_t property) {
  std::optional<xcb_atom_t> answer;
  WaitFor(
      [&](xcb_generic_event_t* event) {
        if (EventType(event) != XCB_SELECTION_NOTIFY) return false;
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        if (notify->requestor != window_ || notify->target != target) return false;
        // A late answer to an earlier request for the same target names that request's property,
        // so it does not match here and goes to Dispatch.
        if (notify->property != XCB_NONE && notify->property != property) return false;
        answer = notify->property;
        return true;
      },
      Clock::now() + kAnswerTime);
  return answer;
}

XClipboard::Targets XClipboard::TargetsNow() {
  Targets targets;
  if (HasOwner()) {
    const xcb_atom_t property = Request(targets_);
    const std::optional<xcb_atom_t> answer = AwaitAnswer(targets_, property);
    // The property is read only when the answer names one; a refusal or a timeout gives an empty
    // list.
    const std::optional<Data> data = answer && *answer != XCB_NONE ? ReadProperty(property) : std::nullopt;
    if (data) targets = TargetNames(*data);
  }
  DrainEvents();
  return targets;
}

std::optional<XClipboard::Data> XClipboard::Fetch(const std::string& target) {
  std::optional<Data> data;
  if (HasOwner()) {
    const xcb_atom_t atom = Atom(target);
    const xcb_atom_t property = Request(atom);
    const std::optional<xcb_atom_t> answer = AwaitAnswer(atom, property);
    if (answer && *answer != XCB_NONE) data = ReadProperty(property);
  }
  DrainEvents();
  return data;
}

// The manager asks the holder (Qt's window) for the data, which Qt answers
// from its events; no list of targets in the property means all of them.
// A manager takes the clipboard over before it answers (some only once the
// requestor's window is gone: ours goes with the connection).
bool XClipboard::HandOver(Clock::time_point deadline) {
  if (selection_ != Atom("CLIPBOARD")) return false;
  // Remembered so that the last line can tell whether the ownership has moved.
  const xcb_window_t holder = Owner(selection_);
  if (holder == XCB_NONE || Owner(Atom("CLIPBOARD_MANAGER")) == XCB_NONE) return false;
  Request(Atom("SAVE_TARGETS"), Atom("CLIPBOARD_MANAGER"));
  QEventLoop loop;
  bool answered = false;
  handedOver_ = [&] {
    answered = true;
    loop.quit();
  };
  DrainEvents();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // The drain above may already have brought the answer, and quit() has no effect on a loop that
  // is not yet running, so the flag is tested before exec.
  if (!answered && left.count() > 0) {
    QTimer::singleShot(left, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // The handler refers to locals of this call and must not outlive it.
  handedOver_ = nullptr;
  return Owner(selection_) != holder;
}

std::optional<XClipboard::Data> XClipboard::ReadValue(xcb_atom_t property) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostBytes / 4);
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
  // Type none means that the property does not exist. An existing but empty property passes on as
  // Data without bytes, which TakePart needs to recognise the end.
  if (!reply || reply->type == XCB_NONE) return std::nullopt;
  return Data{AtomName(reply->type), std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                                 static_cast<std::size_t>(xcb_get_property_value_length(reply.get())))};
}

// Reading an INCR deleted it: the owner now sends the data in parts.
std::optional<XClipboard::Data> XClipboard::ReadProperty(xcb_atom_t property) {
  std::optional<Data> data = ReadValue(property);
  return data && data->type == "INCR" ? ReadIncrementally(property) : data;
}

// Each part comes as a new value of the property; an empty part ends it.
// The data is of the parts' type. An owner that trickles its parts is given
// up on after kPartsTime.
std::optional<XClipboard::Data> XClipboard::ReadIncrementally(xcb_atom_t property) {
  const Clock::time_point giveUp = Clock::now() + kPartsTime;
  Data data;
  for (;;) {
    const bool arrived = WaitFor(
        [&](xcb_generic_event_t* event) {
          if (EventType(event) != XCB_PROPERTY_NOTIFY) return false;
          const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
          return notify->window == window_ && notify->atom == property && notify->state == XCB_PROPERTY_NEW_VALUE;
        },
        std::min(Clock::now() + kAnswerTime, giveUp));
    if (!arrived) return std::nullopt;
    switch (TakePart(property, data)) {
      case Part::kEnd: return data;
      case Part::kLost: return std::nullopt;
      case Part::kMore: break;
    }
  }
}

XClipboard::Part XClipboard::TakePart(xcb_atom_t property, Data& data) {
  const std::optional<Data> part = ReadValue(property);
  if (!part) return Part::kLost;
  if (part->bytes.empty()) return Part::kEnd;
  if (data.type.empty()) data.type = part->type;
  // The limit is tested before adding, so the part that crosses it is kept whole. Later parts are
  // still read, and thereby deleted, since the owner sends the next one only after that; their
  // bytes are dropped.
  if (data.bytes.size() < kMostBytes) data.bytes += part->bytes;
  return Part::kMore;
}

XClipboard::Targets XClipboard::TargetNames(const Data& data) {
  Targets names;
  // The list is an array of 4-byte atoms; 10 bytes give two names and the odd 2 bytes are ignored.
  // The copy by memcpy avoids relying on the string's alignment.
  const std::size_t count = data.bytes.size() / sizeof(xcb_atom_t);
  for (std::size_t i = 0; i < count; ++i) {
    xcb_atom_t atom = XCB_NONE;
    std::memcpy(&atom, data.bytes.data() + i * sizeof atom, sizeof atom);
    names.push_back(AtomName(atom));
  }
  return names;
}

}  // namespace qtfront
