// CWnd on the model: framework objects in front of model windows, and the
// dispatch with the framework's failure handling.
#include "platform/afx/CWnd.h"

#include <map>
#include <memory>

#include "platform/model/FrontEnd.h"
#include "platform/model/afx/FrameworkHook.h"

namespace {

// What a framework object puts in front of a model window's own handling.
class FrameworkHook final : public win::WindowHook {
 public:
  explicit FrameworkHook(CWnd& wnd) : wnd_(wnd) {}
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return AfxCallWndProc(&wnd_, hwnd, message, wParam, lParam);
  }
  CWnd& Object() const { return wnd_; }

 private:
  CWnd& wnd_;
};

// One hook per framework object that has been put in front of a window.
std::map<const CWnd*, std::unique_ptr<FrameworkHook>> hooks;

// Stand-ins for windows that no CWnd is attached to, kept while their window lives.
std::map<HWND, std::unique_ptr<CWnd>> standIns;

void ForgetDeadStandIns() {
  std::erase_if(standIns, [](const auto& entry) { return !IsWindow(entry.first); });
}

}  // namespace

namespace afxmodel {

win::WindowHook* HookOf(CWnd& wnd) {
  std::unique_ptr<FrameworkHook>& hook = hooks[&wnd];
  if (!hook) hook = std::make_unique<FrameworkHook>(wnd);
  return hook.get();
}

CWnd* ObjectOf(const win::WindowHook* hook) {
  const auto* framework = dynamic_cast<const FrameworkHook*>(hook);
  return framework ? &framework->Object() : nullptr;
}

}  // namespace afxmodel

CWnd::~CWnd() {
  if (attached_ && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  Detach();
  hooks.erase(this);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  win::Window* window = win::FindWindow(hwnd);
  if (!window) return nullptr;
  if (CWnd* attached = afxmodel::ObjectOf(window->hook)) return attached;
  // Asked for every change of the edit text: the stand-ins of dead windows
  // are swept only when a new one is made.
  if (const auto found = standIns.find(hwnd); found != standIns.end()) return found->second.get();
  ForgetDeadStandIns();
  std::unique_ptr<CWnd>& standIn = standIns[hwnd];
  standIn = std::make_unique<CWnd>();
  standIn->m_hWnd = hwnd;
  return standIn.get();
}

void CWnd::Attach(HWND hwnd) {
  if (win::Window* window = win::FindWindow(hwnd)) window->hook = afxmodel::HookOf(*this);
  m_hWnd = hwnd;
  attached_ = true;
}

void CWnd::Detach() {
  if (!attached_) return;
  if (win::Window* window = win::FindWindow(m_hWnd); window && afxmodel::ObjectOf(window->hook) == this) {
    window->hook = nullptr;
  }
  attached_ = false;
  m_hWnd = nullptr;
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!wnd->m_hWnd) {  // the first message of a window created with this object in front
    wnd->m_hWnd = hwnd;
    wnd->attached_ = true;
  }
  return wnd->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CurrentMessage outer = current_;
  current_ = {message, wParam, lParam};
  LRESULT result = 0;
  bool failed = false;
  try {
    if (!OnWndMsg(message, wParam, lParam, result)) result = DefWindowProc(message, wParam, lParam);
  } catch (const win::FrontEndClosed&) {
    current_ = outer;
    throw;
  } catch (...) {
    failed = true;  // the box is shown once the exception is gone
  }
  current_ = outer;
  if (message == WM_DESTROY) OnWindowDestroyed();
  if (failed) {
    AfxShowInternalFailure();
    result = 0;
  }
  return result;
}
