/*
 * A test DDE client: a hidden window whose procedure routes WM_DDE_ACK to OnAck, using the object
 * pointer kept in the window's user data. Initiate broadcasts the initiate message and keeps the
 * first server that answers. Execute posts a command in shared memory, then pumps messages until
 * OnAck sets acked_, and reads the answer from status_. Initiate must come first unless a server
 * window is passed to Execute.
 */
#include "dde_client.h"

#include <dde.h>

namespace {

const wchar_t kClassName[] = L"VarnelleTestDdeClient";
const UINT_PTR kAckBit = 0x8000;
const UINT_PTR kBusyBit = 0x4000;

}  // namespace

DdeClient::DdeClient() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);
  window_ = CreateWindowW(kClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

DdeClient::~DdeClient() { DestroyWindow(window_); }

HWND DdeClient::Initiate(const wchar_t* app, const wchar_t* topic) {
  ATOM appAtom = GlobalAddAtomW(app);
  ATOM topicAtom = GlobalAddAtomW(topic);
  // Answers to a broadcast send arrive as sent messages inside the call, so this flag tells OnAck
  // that they answer the initiate and not an execute.
  initiating_ = true;
  SendMessageTimeoutW(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(window_),
                      MAKELPARAM(appAtom, topicAtom), SMTO_ABORTIFHUNG, 5000, nullptr);
  initiating_ = false;
  GlobalDeleteAtom(appAtom);
  GlobalDeleteAtom(topicAtom);
  return server_;
}

DdeClient::Answer DdeClient::Execute(const std::string& command, DWORD timeoutMs, HWND server) {
  if (!server) server = server_;
  // One extra byte holds the terminating zero that lstrcpyA writes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
  char* text = static_cast<char*>(GlobalLock(memory));
  lstrcpyA(text, command.c_str());
  GlobalUnlock(memory);
  acked_ = false;
  if (!PostMessageW(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(window_),
                    reinterpret_cast<LPARAM>(memory))) {
    // A message that was never posted hands nothing to the server, so the memory is still this
    // client's to free.
    GlobalFree(memory);
    return Answer::kNone;
  }
  // Woken by each message rather than polling: a flood of executes takes
  // one round trip each.
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (acked_) break;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return Answer::kNone;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
  // The taken bit is checked first, so an answer with both bits set counts as taken.
  if (status_ & kAckBit) return Answer::kTaken;
  return (status_ & kBusyBit) ? Answer::kBusy : Answer::kRefused;
}

void DdeClient::Terminate() {
  if (server_) PostMessageW(server_, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(window_), 0);
}

void DdeClient::OnAck(WPARAM wParam, LPARAM lParam) {
  if (initiating_) {  // an answer to the initiate message: its atoms are ours to delete
    // Only the first window to answer is kept, and each later answer still has its atoms deleted.
    if (!server_) server_ = reinterpret_cast<HWND>(wParam);
    GlobalDeleteAtom(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
    return;
  }
  UINT_PTR memory = 0;
  UnpackDDElParam(WM_DDE_ACK, lParam, &status_, &memory);
  FreeDDElParam(WM_DDE_ACK, lParam);
  // The ack hands back the command's memory handle, which the client frees once the command is
  // answered.
  GlobalFree(reinterpret_cast<HGLOBAL>(memory));
  acked_ = true;
}

LRESULT CALLBACK DdeClient::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<DdeClient*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_DDE_ACK) {
    self->OnAck(wParam, lParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
