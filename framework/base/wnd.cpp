/*
 * Ties window handles to CWnd objects and routes their messages. A window joins the framework in
 * one of two ways. In CreateExWithMenu its object is parked in a thread-local slot that the shared
 * procedure claims on the first message. Through SubclassWindow, WndProc is put in front of the
 * window's existing procedure. WndProc looks the window up in the per-thread map, records the
 * message and calls the virtual WindowProc. That tries commands, notifications and the message map
 * before passing the message to the procedure it stands in front of. WM_NCDESTROY ends the binding
 * and calls PostNcDestroy.
 */
#include "framework/base/wnd.h"

#include <shellapi.h>

#include <cstdio>
#include <list>
#include <mutex>
#include <string>

#include "framework/base/data_exchange.h"
#include "framework/base/module_state.h"
#include "framework/base/window_map.h"

namespace {

// The object whose CreateWindowExA call is under way on this thread, until the first message for
// an unknown window claims it.
thread_local CWnd* t_wndBeingCreated = nullptr;

// Calls the A or W form to match how the window was bound, so text parameters keep the character
// set the window expects.
LRESULT CallSuper(const WindowBinding& binding, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (binding.bUnicode) {
        return binding.pfnSuper ? ::CallWindowProcW(binding.pfnSuper, hWnd, message, wParam, lParam)
                                : ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    return binding.pfnSuper ? ::CallWindowProcA(binding.pfnSuper, hWnd, message, wParam, lParam)
                            : ::DefWindowProcA(hWnd, message, wParam, lParam);
}

}  // namespace

CWnd::~CWnd() {
    // A window that outlives its object must not reach it again; it goes
    // with the object, and its last messages go to its own procedure.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // Forgetting first means every message DestroyWindow sends, WM_NCDESTROY among them,
        // reaches only the super procedure and never this dying object.
        window_map::ForgetObject(m_hWnd);
        ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

// Only windows in this thread's map count. A window whose object was forgotten also gives null.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    WindowBinding binding;
    return hWnd && window_map::Find(hWnd, &binding) ? binding.pWnd : nullptr;
}

// Only records the handle and adds no map entry, so the window's messages do not reach this object
// and FromHandlePermanent does not find it.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Refuses a null handle, an object that already holds a window, or a window another object
    // already owns.
    if (!hWnd || m_hWnd || FromHandlePermanent(hWnd))
        return FALSE;
    Bind(hWnd);
    return TRUE;
}

void CWnd::Bind(HWND hWnd) {
    m_hWnd = hWnd;
    // A Unicode window stays one: through an ANSI procedure its text would
    // pass the ANSI code page on the way to its own.
    const bool bUnicode = ::IsWindowUnicode(hWnd) != FALSE;
    // The procedure is read in the window's own character set, the set CallSuper later calls it
    // with.
    const auto current = reinterpret_cast<WNDPROC>(bUnicode ? ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)
                                                            : ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    // If WndProc is already the procedure, as for a framework class, the super is recorded as null
    // (DefWindowProc). Recording WndProc itself would make CallSuper call back into it without
    // end.
    window_map::Bind(hWnd, this, current == &CWnd::WndProc ? nullptr : current, bUnicode);
    if (current == &CWnd::WndProc)
        return;
    // Otherwise WndProc takes over, and the old procedure is reached only through CallSuper.
    const auto procedure = reinterpret_cast<LONG_PTR>(&CWnd::WndProc);
    if (bUnicode)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, procedure);
    else
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, procedure);
}

void CWnd::SetWindowBeingCreated(CWnd* pWnd) {
    t_wndBeingCreated = pWnd;
}

CWnd* CWnd::WindowBeingCreated() {
    return t_wndBeingCreated;
}

CWnd* CWnd::HookWindowBeingCreated(HWND hWnd) {
    CWnd* pWnd = t_wndBeingCreated;
    if (!pWnd)
        return nullptr;
    // The slot is emptied before Bind, so only one window can claim the object. CreateExWithMenu
    // reads the empty slot as "the window was seen".
    t_wndBeingCreated = nullptr;
    pWnd->Bind(hWnd);
    return pWnd;
}

LRESULT CALLBACK CWnd::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowBinding binding;
    // An unknown window either belongs to the object being created on this thread or is not ours
    // and gets DefWindowProcA.
    if (!window_map::Find(hWnd, &binding)) {
        if (!HookWindowBeingCreated(hWnd))
            return ::DefWindowProcA(hWnd, message, wParam, lParam);
        // Bind has just added the entry, so this lookup fills the binding.
        window_map::Find(hWnd, &binding);
    }
    CWnd* pWnd = binding.pWnd;
    // The object went first (see the destructor). The window runs on its super procedure until
    // WM_NCDESTROY removes its entry.
    if (!pWnd) {
        LRESULT result = CallSuper(binding, hWnd, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            window_map::Unbind(hWnd);
        return result;
    }

    // Saved and restored around the call so Default keeps working on the outer message. For
    // example, a WM_SIZE sent inside an OnCreate handler leaves WM_CREATE recorded again once it
    // returns.
    const CurrentMessage outer = pWnd->m_currentMessage;
    pWnd->m_currentMessage = CurrentMessage{message, wParam, lParam};
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    // The handle is dead after WM_NCDESTROY, so the entry and m_hWnd are cleared before
    // PostNcDestroy. Nothing touches pWnd after that call.
    if (message == WM_NCDESTROY) {
        window_map::Unbind(hWnd);
        pWnd->m_hWnd = nullptr;
        pWnd->PostNcDestroy();  // may delete the object
    } else if (FromHandlePermanent(hWnd) == pWnd) {
        // (A handler may have destroyed the window, and with it the object.)
        pWnd->m_currentMessage = outer;
    }
    return result;
}

// Gives the name of a framework window class with this style, background and icon, registering it
// on the first request.
LPCSTR CWnd::RegisterFrameworkClass(UINT nClassStyle, HBRUSH hbrBackground, HICON hIcon) {
    // A class is the process's, so the names are too, kept under a lock for
    // windows made on other threads. The names handed out stay valid.
    static std::mutex lock;
    static std::list<std::string> names;
    const std::lock_guard<std::mutex> guard(lock);
    char name[64];
    // The name encodes all three parameters, so equal requests share one class. For example,
    // CS_DBLCLKS (8) yields a name starting "FrameworkWnd:8:".
    std::snprintf(name, sizeof name, "FrameworkWnd:%x:%p:%p", nClassStyle,
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    HINSTANCE hInstance = AfxGetInstanceHandle();
    for (const std::string& known : names) {
        if (known == name)
            return known.c_str();
    }
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &CWnd::WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = hIcon ? hIcon : ::LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    // A class already registered under this name is used as it is.
    if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // A std::list never moves its elements, so each c_str() handed out stays valid as names are
    // added.
    names.emplace_back(name);
    return names.back().c_str();
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, FrameContent* pContent) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContent);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                    LPVOID lpParam) {
    return CreateExWithMenu(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateExWithMenu(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                            DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, HMENU hMenu,
                            LPVOID lpParam) {
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    // CW_USEDEFAULT in left asks the system for both position and size. Otherwise the rectangle
    // {10, 20, 310, 220} gives x 10, y 20, cx 300, cy 200.
    if (rect.left == CW_USEDEFAULT) {
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    } else {
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
    }
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = hMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may adjust cs, for example by supplying the class, and its FALSE cancels
    // creation.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();  // no window was made, so none will go
        return FALSE;
    }

    // Parked for WndProc, which binds the object on the window's first message; that message
    // arrives before CreateWindowExA returns.
    SetWindowBeingCreated(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Still waiting: our procedure never saw the window, so it is of a class
    // outside the framework, or it was never made at all.
    const bool neverSeen = WindowBeingCreated() == this;
    // Cleared in every case, so a later window cannot claim an object whose creation has ended.
    SetWindowBeingCreated(nullptr);
    if (!hWnd) {
        // A window that was seen has gone through WM_NCDESTROY already.
        if (neverSeen)
            PostNcDestroy();
        return FALSE;
    }
    // A window of a foreign class is bound only now, by subclassing, so this object missed the
    // messages sent during its creation.
    if (neverSeen)
        SubclassWindow(hWnd);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // With no class given, the default framework class is used: double-clicks enabled and the
    // window colour as background, given as the colour index plus one.
    if (!cs.lpszClass)
        cs.lpszClass = RegisterFrameworkClass(CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A failed registration leaves the class null, which cancels creation.
    return cs.lpszClass != nullptr;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::GetWindowText(CString& rString) const {
    // The length excludes the terminator, so one more makes room for it. The text is then cut to
    // what GetWindowTextA actually copied.
    std::string text(static_cast<size_t>(GetWindowTextLength()) + 1, '\0');
    int length = ::GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    rString = CString(std::move(text));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::SetRedraw(BOOL bRedraw) {
    SendMessage(WM_SETREDRAW, bRedraw ? TRUE : FALSE);
}

void CWnd::SetFocus() {
    ::SetFocus(m_hWnd);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bRepaint);
}

BOOL CWnd::SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    // Null when the parent has no object on this thread.
    return FromHandlePermanent(::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT,
                        reinterpret_cast<LONG_PTR>(pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr));
}

// TRUE whatever the exchange does, since DoDataExchange reports nothing.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

CFrameWnd* CWnd::GetParentFrame() const {
    // Climbs the parent chain, skipping windows without an object or that are not frames, and
    // returns the nearest frame.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (CFrameWnd* pFrame = pWnd ? pWnd->AsFrameWnd() : nullptr)
            return pFrame;
    }
    return nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_COMMAND and WM_NOTIFY go only through OnCommand and OnNotify, so a Message entry for
    // either is never consulted. When those decline, the default procedure answers.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam))
            return 0;
    } else if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result))
            return result;
    } else if (const MessageMapEntry* entry = FindMessageEntry(message)) {
        HandlerCall call;
        call.wParam = wParam;
        call.lParam = lParam;
        // A Message entry's result is the message's result, and the default procedure is then
        // skipped.
        return entry->thunk(this, call);
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowBinding binding;
    // For a window not in the map the binding stays at its defaults (not Unicode, no super), so
    // DefWindowProcA answers.
    window_map::Find(m_hWnd, &binding);
    return CallSuper(binding, m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Sends the message now being handled, as WndProc recorded it, to the default procedure, for
    // handlers that also want the default behaviour.
    return DefWindowProc(m_currentMessage.message, m_currentMessage.wParam,
                         m_currentMessage.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menus give code 0 and accelerators code 1, both without a control.
    const int code = lParam ? static_cast<int>(HIWORD(wParam)) : CN_COMMAND;
    // The id is the low word. A control's notification code must match the entry's code; a
    // button's BN_CLICKED is 0, so it matches CN_COMMAND entries.
    return OnCmdMsg(LOWORD(wParam), code);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    // The entry must match both the sender's id and the notification code. *pResult keeps the 0
    // that WindowProc set unless the handler writes it.
    const MessageMapEntry* entry = FindEntry(EntryKind::Notify, static_cast<UINT>(pNMHDR->idFrom),
                                             static_cast<int>(pNMHDR->code));
    if (!entry)
        return FALSE;
    HandlerCall call;
    call.id = static_cast<UINT>(pNMHDR->idFrom);
    call.pNMHDR = pNMHDR;
    call.pResult = pResult;
    entry->thunk(this, call);
    // TRUE tells WindowProc to return *pResult as the message's result.
    return TRUE;
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
    ::DragAcceptFiles(m_hWnd, bAccept);
}

// Replaces a control with a Unicode window of the same class, text, styles, position, id and font,
// placed just after it in z-order, then destroys the old one. Returns null when the copy cannot be
// made, leaving the old control in place.
HWND RemakeAsUnicodeControl(HWND hControl) {
    const HWND hParent = ::GetParent(hControl);
    wchar_t className[64] = {};
    RECT rect{};
    // The window rectangle comes in screen coordinates and is mapped into the parent's client area
    // before use.
    if (!::GetClassNameW(hControl, className, 64) || !::GetWindowRect(hControl, &rect))
        return nullptr;
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hControl)) + 1, L'\0');
    // The string is cut to the characters actually copied, dropping the extra terminator slot.
    text.resize(static_cast<size_t>(::GetWindowTextW(hControl, text.data(), static_cast<int>(text.size()))));
    const HWND hNew = ::CreateWindowExW(
        static_cast<DWORD>(::GetWindowLongW(hControl, GWL_EXSTYLE)), className, text.c_str(),
        static_cast<DWORD>(::GetWindowLongW(hControl, GWL_STYLE)), rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(::GetDlgCtrlID(hControl))),
        reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(hControl, GWLP_HINSTANCE)), nullptr);
    // The font and z-order are taken from the old control while it still exists, before it is
    // destroyed.
    if (!hNew)
        return nullptr;
    ::SendMessageW(hNew, WM_SETFONT, static_cast<WPARAM>(::SendMessageW(hControl, WM_GETFONT, 0, 0)), FALSE);
    ::SetWindowPos(hNew, hControl, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(hControl);
    return hNew;
}
