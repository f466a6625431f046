// One X selection (the desktop's CLIPBOARD, or PRIMARY: what another program
// has selected) as another program holds it, asked over an X connection of
// our own, so that an owner that does not answer holds up nothing: a request
// is asked without waiting (AskTargets, Ask) or waited for with a bound
// (kAnswerTime). Qt's own clipboard would wait seconds for each request, with
// the window frozen meanwhile.
//
// An answer that comes after its time is dropped: each request writes to a
// property of its own, so a late one is never taken for a newer one's.
//
// At exit the CLIPBOARD one also asks the clipboard manager to take over what
// this process copied (HandOver), with a bound of its own.
#pragma once

#include <xcb/xcb.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qtfront {

class XClipboard {
 public:
  // How long an owner may take to answer one request.
  static constexpr std::chrono::milliseconds kAnswerTime{1000};
  // How long a text sent in parts (INCR) may take in all.
  static constexpr std::chrono::milliseconds kPartsTime{5000};
  // How long a clipboard manager may take to take over the clipboard at exit:
  // a working one needs a few milliseconds.
  static constexpr std::chrono::milliseconds kHandOverTime{500};

  enum class Selection { kClipboard, kPrimary };
  using Targets = std::vector<std::string>;
  struct Data {
    std::string type;   // the form it came in (UTF8_STRING, STRING, ...)
    std::string bytes;  // as delivered
  };

  // Connects to $DISPLAY for that selection; null when that fails.
  static std::unique_ptr<XClipboard> Open(Selection selection);
  ~XClipboard();
  XClipboard(const XClipboard&) = delete;
  XClipboard& operator=(const XClipboard&) = delete;

  // Asks what the owner offers and returns at once; `answered` gets the
  // target names, or an empty list when there is no owner or no answer in
  // time. A newer request replaces one still waiting (which then never answers).
  void AskTargets(std::function<void(const Targets&)> answered);
  // The same, waiting for the answer (at most kAnswerTime).
  Targets TargetsNow();
  // The data in one target, asked as AskTargets asks: `answered` gets it, or
  // nothing when the owner does not deliver within kAnswerTime for the answer
  // and for each part (kPartsTime in all); the parts are followed from the
  // events, so nothing waits for them either.
  void Ask(const std::string& target, std::function<void(const std::optional<Data>&)> answered);
  // The same, waiting at most kAnswerTime for the answer and for each part
  // (kPartsTime in all).
  std::optional<Data> Fetch(const std::string& target);
  // Asks the clipboard manager, if one runs, to take over the CLIPBOARD that
  // this process holds (SAVE_TARGETS) and runs Qt's events until it answers
  // or `deadline` passes, so that Qt hands it the data meanwhile. True when
  // the clipboard has another owner afterwards (never for PRIMARY, which no
  // manager keeps).
  bool HandOver(std::chrono::steady_clock::time_point deadline);

 private:
  using Answered = std::function<void(const std::optional<Data>&)>;
  struct Pending {
    xcb_atom_t target = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    Answered answered;
    std::optional<Data> parts;  // what has come, once it comes in parts
    std::chrono::steady_clock::time_point giveUp;  // for the parts
  };
  // What one part of a text sent in parts did.
  enum class Part { kMore, kEnd, kLost };

  XClipboard(xcb_connection_t* connection, Selection selection);

  xcb_atom_t Atom(const std::string& name);
  std::string AtomName(xcb_atom_t atom);
  xcb_window_t Owner(xcb_atom_t selection);
  bool HasOwner() { return Owner(selection_) != XCB_NONE; }
  // Starts a conversion into a fresh property; returns the property.
  xcb_atom_t Request(xcb_atom_t target, xcb_atom_t selection);
  xcb_atom_t Request(xcb_atom_t target) { return Request(target, selection_); }
  void AskAtom(xcb_atom_t target, Answered answered);
  // Waits until `done` or the deadline, handing every other event to Dispatch.
  bool WaitFor(const std::function<bool(xcb_generic_event_t*)>& done, std::chrono::steady_clock::time_point deadline);
  void DrainEvents();
  void Dispatch(xcb_generic_event_t* event);
  void TakeAnswer(const xcb_selection_notify_event_t& notify);
  void PartArrived(const xcb_property_notify_event_t& notify);
  void AnswerPending(std::optional<Data> data);
  // The property that answers `target` (XCB_NONE for a refusal), or nothing in time.
  std::optional<xcb_atom_t> AwaitAnswer(xcb_atom_t target, xcb_atom_t property);
  // The property's whole value (following INCR), deleted as it is read.
  std::optional<Data> ReadProperty(xcb_atom_t property);
  std::optional<Data> ReadIncrementally(xcb_atom_t property);
  // The property's present value, deleted as it is read.
  std::optional<Data> ReadValue(xcb_atom_t property);
  // The part now in the property, added to `data` (its type the parts').
  Part TakePart(xcb_atom_t property, Data& data);
  Targets TargetNames(const Data& data);

  xcb_connection_t* connection_;
  xcb_window_t window_ = XCB_NONE;
  xcb_atom_t selection_ = XCB_NONE;
  xcb_atom_t targets_ = XCB_NONE;
  std::vector<xcb_atom_t> properties_;  // used in turn
  std::size_t nextProperty_ = 0;
  std::map<std::string, xcb_atom_t> atoms_;
  std::map<xcb_atom_t, std::string> names_;
  std::optional<Pending> pending_;
  std::function<void()> handedOver_;  // while HandOver waits
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer timeout_;
};

}  // namespace qtfront
