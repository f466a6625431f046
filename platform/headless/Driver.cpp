/*
 * Runs a program on a second thread and turns user actions and actions of other programs into
 * closures that run on that thread. Do is the path they share: before Start it calls the closure
 * directly, later it hands it over through the baton and then rethrows what the program threw.
 * HandAndReport builds a bool result on top of Do. Queries read the window model and the front
 * end's records straight from the test's thread, which relies on the program waiting meanwhile.
 */
#include "platform/headless/Driver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/headless/ForeignViewer.h"
#include "platform/model/WindowSystem.h"

namespace headless {

Driver::Driver(SIZE screen) {
  win::ResetWindowSystem();
  win::SetScreenSize(screen);
  win::SetFrontEnd(&frontEnd_);
}

Driver::~Driver() {
  // The program's thread uses both the front end and the window model, so it must have ended
  // before either is taken away.
  Stop();
  win::SetFrontEnd(nullptr);
  win::ResetWindowSystem();
}

void Driver::Stop() {
  if (program_.joinable()) {
    try {
      baton_.Hand([this] {
        // Set before the throw, so a program that catches the exception and waits again gets it
        // again from WaitForInput instead of blocking.
        frontEnd_.closed = true;
        throw win::FrontEndClosed{};
      });
    } catch (const DriverTimeout&) {
      std::fputs("headless::Driver: the program does not end; giving up\n", stderr);
      std::abort();  // a thread that cannot be joined cannot be left behind
    }
    program_.join();
  }
}

void Driver::Start(std::function<int()> program) {
  // A program that has ended still counts as running here until Stop joins its thread.
  if (program_.joinable()) throw std::logic_error("headless::Driver: a program is already running");
  program_ = std::thread([this, program = std::move(program)] {
    try {
      exitCode_ = program();
    } catch (const win::FrontEndClosed&) {
    } catch (...) {
      // An exception leaving a thread's function would terminate the process, so it is stored for
      // RethrowProgramFailure to raise on the test's thread.
      failure_ = std::current_exception();
    }
    // Comes last, so exitCode_ and failure_ are settled before the test learns of the end.
    baton_.Ended();
  });
  baton_.AwaitProgram();
  RethrowProgramFailure();
}

bool Driver::Ended() { return baton_.HasEnded(); }

void Driver::Do(std::function<void()> act) {
  if (!program_.joinable()) {  // before Start: other programs act on their own
    act();
    return;
  }
  baton_.Hand(std::move(act));
  RethrowProgramFailure();
}

// An act that opens a modal run (a box, a dialog) is still running when the
// program becomes idle again; it took effect, and its result arrives later,
// so it is kept where the act can still reach it.
bool Driver::HandAndReport(std::function<bool()> act) {
  // A program that has ended takes no input, so the act is dropped and reported as refused.
  if (program_.joinable() && Ended()) return false;
  auto result = std::make_shared<std::optional<bool>>();
  Do([result, act = std::move(act)] { *result = act(); });
  // A click on a disabled button stores false, and false is returned. A click that opens a message
  // box has stored nothing yet, so the empty optional counts as true.
  return result->value_or(true);
}

void Driver::RethrowProgramFailure() {
  // The exchange clears failure_ before throwing, so one failure is raised once and not again by
  // the next act.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

HWND Driver::TopDialog() const {
  HWND top = nullptr;
  for (HWND hwnd : win::AllWindows()) {
    // Each match replaces the one before, so the last visible dialog in the order of AllWindows
    // wins; null when there is none.
    if (dynamic_cast<win::DialogWindow*>(win::FindWindow(hwnd)) && IsWindowVisible(hwnd)) top = hwnd;
  }
  return top;
}

HWND Driver::Item(int id) const { return GetDlgItem(TopDialog(), id); }

bool Driver::Click(int id) {
  HWND button = Item(id);
  // The button is looked up before the hand-over and captured by value; a missing control gives
  // false without handing over anything.
  return button && HandAndReport([button] { return win::ClickButton(button); });
}

bool Driver::Type(std::string_view bytes) {
  // The bytes are copied because the act may still run after the caller's buffer is gone.
  return HandAndReport([text = std::string(bytes)] { return win::TypeText(text); });
}

bool Driver::Press(UINT vk, UINT modifiers) {
  return HandAndReport([vk, modifiers] { return win::PressKey(vk, modifiers); });
}

bool Driver::PressAlt(char letter) {
  // toupper is undefined for negative values, hence the cast to unsigned char. 'v' becomes 'V',
  // which is also the virtual-key code of that letter.
  return Press(static_cast<UINT>(std::toupper(static_cast<unsigned char>(letter))), MOD_ALT);
}

bool Driver::Close() {
  HWND top = TopDialog();
  return HandAndReport([top] { return win::CloseByUser(top); });
}

bool Driver::Minimize() {
  HWND top = TopDialog();
  return HandAndReport([top] { return win::MinimizeByUser(top); });
}

bool Driver::Restore() {
  HWND top = TopDialog();
  return HandAndReport([top] { return win::RestoreByUser(top); });
}

void Driver::SwitchToOtherProgram() { Do([] { win::ActivateOtherProgram(); }); }

bool Driver::Drop(std::vector<std::string> paths) {
  HWND top = TopDialog();
  return HandAndReport([top, paths = std::move(paths)] { return win::DropFiles(top, paths); });
}

bool Driver::PutClipboardText(std::string_view text) { return PutClipboardData(CF_TEXT, text); }

bool Driver::PutClipboardData(UINT format, std::string_view bytes) {
  return HandAndReport([format, copy = std::string(bytes)] { return win::SetClipboardFromOutside(format, copy); });
}

bool Driver::PromiseClipboardText(std::optional<std::string> delivered) {
  return HandAndReport([this, delivered = std::move(delivered)] {
    // Must be set before the promise: closing the clipboard notifies the first viewer at once, and
    // its handler may already ask for the text.
    frontEnd_.promisedText = delivered;
    return win::PromiseClipboardFromOutside(CF_TEXT);
  });
}

HWND Driver::JoinViewerChain() {
  HWND viewer = nullptr;
  Do([&viewer] {
    auto window = std::make_unique<ForeignViewer>();
    window->style = WS_POPUP;
    // The window system takes over the unique_ptr, so a plain pointer is kept for setting next
    // once the window exists.
    ForeignViewer* joined = window.get();
    viewer = win::CreateWindowFrom(std::move(window));
    if (viewer) joined->next = SetClipboardViewer(viewer);
  });
  return viewer;
}

void Driver::LeaveViewerChain(HWND viewer) {
  Do([viewer] {
    // The cast gives null for a window that is gone or of another kind, and then the chain is left
    // as it is.
    if (auto* leaving = dynamic_cast<ForeignViewer*>(win::FindWindow(viewer))) ChangeClipboardChain(viewer, leaving->next);
  });
}

void Driver::DestroyWindow(HWND hwnd) {
  // The leading :: reaches the window system's function instead of this method of the same name.
  Do([hwnd] { ::DestroyWindow(hwnd); });
}

const BoxRecord* Driver::OpenBox() const {
  if (!win::OpenMessageBox()) return nullptr;
  for (auto record = frontEnd_.boxes.rbegin(); record != frontEnd_.boxes.rend(); ++record) {
    // Searching from the newest record finds the innermost box: with two nested boxes the second
    // is returned, and once it is answered, the first. The pointer is valid only until another box
    // is recorded or the records are cleared.
    if (record->answer == 0) return &*record;
  }
  return nullptr;
}

void Driver::Answer(int answer) {
  const win::MessageBoxState* box = win::OpenMessageBox();
  if (!box) throw std::logic_error("headless::Driver::Answer: no message box is open");
  if (!win::BoxOffers(box->type, answer)) throw std::logic_error("headless::Driver::Answer: the box has no such button");
  Do([answer] { win::AnswerMessageBox(answer); });
}

const SaveAsRecord* Driver::OpenSaveAs() const {
  // The records can be empty while a dialog is open, because ClearRecords may have run in between.
  if (!win::OpenSaveAsDialog() || frontEnd_.saveAsDialogs.empty()) return nullptr;
  return &frontEnd_.saveAsDialogs.back();
}

void Driver::ChooseSavePath(std::string path) {
  const win::SaveAsState* dialog = win::OpenSaveAsDialog();
  if (!dialog || dialog->answered) throw std::logic_error("headless::Driver::ChooseSavePath: no Save-As dialog waits");
  Do([path = std::move(path)] { win::AnswerSaveAs(path); });
}

void Driver::CancelSaveAs() {
  const win::SaveAsState* dialog = win::OpenSaveAsDialog();
  if (!dialog || dialog->answered) throw std::logic_error("headless::Driver::CancelSaveAs: no Save-As dialog waits");
  Do([] { win::AnswerSaveAs(std::nullopt); });
}

void Driver::ScriptBoxAnswers(std::initializer_list<int> answers) {
  frontEnd_.boxScript.insert(frontEnd_.boxScript.end(), answers.begin(), answers.end());
}

void Driver::ScriptSaveAs(std::optional<std::string> path) { frontEnd_.saveAsScript.push_back(std::move(path)); }

std::vector<std::string> Driver::DrawsOf(HWND hwnd) const {
  std::vector<std::string> texts;
  for (const DrawRecord& draw : frontEnd_.draws) {
    if (draw.hwnd == hwnd) texts.push_back(draw.text);
  }
  return texts;
}

std::vector<win::MessageRecord> Driver::MessagesTo(HWND hwnd, std::initializer_list<UINT> only) const {
  std::vector<win::MessageRecord> found;
  for (const win::MessageRecord& record : frontEnd_.messages) {
    if (record.hwnd != hwnd) continue;
    if (only.size() != 0 && std::find(only.begin(), only.end(), record.message) == only.end()) continue;
    found.push_back(record);
  }
  return found;
}

// Clears only what was recorded: queued scripts and the promised text stay. A box that is open
// loses its record, so OpenBox returns null for it.
void Driver::ClearRecords() {
  frontEnd_.boxes.clear();
  frontEnd_.saveAsDialogs.clear();
  frontEnd_.beeps.clear();
  frontEnd_.draws.clear();
  frontEnd_.iconDraws.clear();
  frontEnd_.messages.clear();
}

std::string Driver::Text(int id) const {
  win::Window* window = win::FindWindow(Item(id));
  return window ? window->text : std::string();
}

bool Driver::Enabled(int id) const { return IsWindowEnabled(Item(id)); }

int Driver::FocusId() const {
  HWND focus = GetFocus();
  // A focus inside a dialog below the topmost one also gives 0.
  return focus && GetParent(focus) == TopDialog() ? GetDlgCtrlID(focus) : 0;
}

}  // namespace headless
