/*
 * Wraps Win32 windows in CWnd objects and routes their messages to those objects. A window is
 * bound to its object through GWLP_USERDATA, and the shared WndProc reads that slot on every
 * message. CreateWindowExA sends messages before it returns, so CreateEx parks the object in a
 * thread-local pointer that the window's first message picks up. A window whose procedure is not
 * WndProc gets WndProc installed over it, and the old procedure is kept for DefWindowProc.
 * WM_NCDESTROY unbinds the object before handing it to PostNcDestroy, and the destructor unbinds
 * and destroys a window that outlives its object.
 */
#include "wnd.h"

#include <cstdio>
#include <list>
#include <string>

#include "data_exchange.h"
#include "frame_wnd.h"
#include "win_app.h"

namespace {

// One pending object per thread, so creations on different threads cannot pick up each other's
// object; it is set only for the span of CreateWindowExA.
thread_local CWnd* t_wndBeingCreated = nullptr;

}  // namespace

// Only a window whose user data still points at this object is undone; a window that was merely
// attached is left alone. The pointer is cleared first, so the messages DestroyWindow sends no
// longer reach this object's WindowProc, and PostNcDestroy is not called from inside the
// destructor.
CWnd::~CWnd() {
    // A window still alive must not keep a pointer to a dead object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        // A subclassed window gets its own procedure back, so its remaining messages go there
        // rather than to WndProc.
        if (m_pfnSuper)
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

// Returns the bound object only for windows whose procedure is WndProc. A handle taken by Attach
// gives null, and so does any foreign window whose user data holds something else.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) != &CWnd::WndProc)
        return nullptr;
    return reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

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

void CWnd::SetWindowBeingCreated(CWnd* pWnd) {
    t_wndBeingCreated = pWnd;
}

// Called from WndProc on a window's first message while CreateEx is running. The pending pointer
// is cleared before anything else, so a window created from inside this window's handlers cannot
// be bound to the same object.
CWnd* CWnd::HookWindowBeingCreated(HWND hWnd) {
    CWnd* pWnd = t_wndBeingCreated;
    if (!pWnd)
        return nullptr;
    t_wndBeingCreated = nullptr;
    pWnd->m_hWnd = hWnd;
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pWnd));
    auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    // If the window's procedure is not WndProc, it is kept in m_pfnSuper for DefWindowProc to
    // forward to.
    if (current != &CWnd::WndProc) {
        pWnd->m_pfnSuper = current;
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WndProc));
    }
    return pWnd;
}

LRESULT CALLBACK CWnd::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!pWnd)
        pWnd = HookWindowBeingCreated(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets. The handle is unbound before PostNcDestroy,
    // because that call may delete the object, and nothing touches pWnd afterwards.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        pWnd->m_hWnd = nullptr;
        pWnd->PostNcDestroy();  // may delete the object
    }
    return result;
}

LPCSTR CWnd::RegisterFrameworkClass(UINT nClassStyle, HBRUSH hbrBackground) {
    // A std::list is used because its nodes never move, so each returned c_str() stays valid as
    // more names are added; a vector could reallocate them.
    static std::list<std::string> names;  // the names handed out stay valid
    char name[64];
    // The name encodes the style and the brush, so each distinct pair registers one class and a
    // repeated pair reuses it. For example, CS_DBLCLKS with COLOR_WINDOW + 1 gives
    // "FrameworkWnd:8:" followed by the brush value.
    std::snprintf(name, sizeof name, "FrameworkWnd:%x:%p", nClassStyle,
                  static_cast<void*>(hbrBackground));
    HINSTANCE hInstance = AfxGetInstanceHandle();
    for (const std::string& known : names) {
        if (known == name)
            return known.c_str();
    }
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &CWnd::WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    // An existing class of the same name counts as success, and its name is remembered like a new
    // one.
    if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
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
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    // A left edge of CW_USEDEFAULT makes the position and size all default, whatever the rest of
    // the rectangle holds.
    if (rect.left == CW_USEDEFAULT) {
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    } else {
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
    }
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // For child windows the menu slot carries the control ID.
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs, and the window is created from the changed
    // values.
    if (!PreCreateWindow(cs))
        return FALSE;

    // The pointer is set just before the call, so the first message inside CreateWindowExA binds
    // this object. It is cleared afterwards in case no message reached WndProc.
    SetWindowBeingCreated(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    SetWindowBeingCreated(nullptr);
    // A window of a class outside the framework never passes through WndProc. It is attached
    // without binding, so FromHandlePermanent returns null for it.
    if (hWnd && !m_hWnd)
        Attach(hWnd);  // a window of a class outside the framework
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // Without a class name, the default framework class is registered, with double-click messages
    // and the window colour as background; a failed registration fails the creation.
    if (!cs.lpszClass)
        cs.lpszClass = RegisterFrameworkClass(CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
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

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::GetWindowText(CString& rString) const {
    // One extra character holds the terminating null that GetWindowTextA writes.
    std::string text(static_cast<size_t>(GetWindowTextLength()) + 1, '\0');
    int length = ::GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()));
    // The string is trimmed to the number of characters actually copied, which can be fewer than
    // the reported length; a failure gives an empty string.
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

// DoDataExchange moves values in the direction bSaveAndValidate selects, and the result is TRUE
// whatever it does.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

CFrameWnd* CWnd::GetParentFrame() const {
    // Walks up the parent chain. Ancestors with no bound object, or bound to another CWnd type,
    // are skipped, and null means there is no frame above.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return nullptr;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands go through OnCommand and every other message through the message map. A message
    // that either path handles returns 0, and the rest reach DefWindowProc.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam))
            return 0;
    } else if (DispatchToMap(message, 0, 0)) {
        return 0;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window hands unhandled messages to the procedure it had before WndProc replaced
    // it.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // LOWORD of wParam is the command or control ID, and HIWORD is the notification code.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}
