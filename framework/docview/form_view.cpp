#include "framework/docview/form_view.h"

#include <cstring>
#include <vector>

#include "framework/base/module_state.h"
#include "framework/base/window_map.h"

namespace {

// The template's bytes, kept DWORD-aligned as the dialog manager wants them.
std::vector<DWORD> LoadDialogTemplate(UINT nIDTemplate) {
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDTemplate), MAKEINTRESOURCEA(5));
    if (!hResource)
        return {};
    HGLOBAL hData = ::LoadResource(hInstance, hResource);
    const void* data = hData ? ::LockResource(hData) : nullptr;
    DWORD size = ::SizeofResource(hInstance, hResource);
    if (!data || size < sizeof(DLGTEMPLATE))
        return {};
    std::vector<DWORD> copy(size / sizeof(DWORD) + 1, 0);
    std::memcpy(copy.data(), data, size);
    return copy;
}

// Where the style and extended style sit: an extended template starts with
// version 1 and signature 0xFFFF, then help id, extended style, style.
void PatchStyles(std::vector<DWORD>& dialogTemplate, DWORD style, DWORD exStyle) {
    auto* words = reinterpret_cast<WORD*>(dialogTemplate.data());
    bool extended = words[0] == 1 && words[1] == 0xFFFF;
    DWORD* pStyle = extended ? &dialogTemplate[3] : &dialogTemplate[0];
    DWORD* pExStyle = extended ? &dialogTemplate[2] : &dialogTemplate[1];
    // The template keeps its dialog bits (font, look); the window bits are the view's.
    *pStyle = (*pStyle & 0xFFFF) | (style & 0xFFFF0000);
    *pExStyle |= exStyle;
}

}  // namespace

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, FrameContent*) {
    CREATESTRUCTA cs{};
    cs.style = static_cast<LONG>(dwStyle);
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    std::vector<DWORD> dialogTemplate;
    if (PreCreateWindow(cs))
        dialogTemplate = LoadDialogTemplate(m_nIDTemplate);
    if (dialogTemplate.empty()) {
        PostNcDestroy();  // no window was made, so none will go
        return FALSE;
    }
    const DWORD style = static_cast<DWORD>(cs.style);
    // Created hidden and shown once placed, so it does not flash at the corner.
    PatchStyles(dialogTemplate, (style | WS_CHILD) & ~WS_VISIBLE, cs.dwExStyle);

    SetWindowBeingCreated(this);
    HWND hWnd = ::CreateDialogIndirectParamA(
        AfxGetResourceHandle(), reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
        cs.hwndParent, &CFormView::DialogProc, 0);
    const bool neverSeen = WindowBeingCreated() == this;
    SetWindowBeingCreated(nullptr);
    if (!hWnd) {
        if (neverSeen)
            PostNcDestroy();  // a window that was seen has gone through WM_NCDESTROY
        return FALSE;
    }

    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    RECT rcForm{};
    GetClientRect(&rcForm);  // the dialog manager made the client area the template's size
    SetScrollSizes(SIZE{rcForm.right, rcForm.bottom});
    MoveWindow(rect, FALSE);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

INT_PTR CALLBACK CFormView::DialogProc(HWND hWnd, UINT, WPARAM, LPARAM) {
    // The first message the dialog manager passes on binds the window to
    // its view; from then on the view's own procedure sees every message
    // first and leaves the rest to the dialog manager, which ends up here.
    WindowBinding binding;
    if (!window_map::Find(hWnd, &binding))
        HookWindowBeingCreated(hWnd);
    return FALSE;
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
