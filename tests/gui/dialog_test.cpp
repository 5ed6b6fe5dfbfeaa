// Modal dialogs: the owner is disabled while one is up, it appears centred
// over the owner, and OK, Cancel and the close box end it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/controls/dialog.h"
#include "gui_support.h"
#include "resource.h"
#include "framework/base/wnd.h"

namespace {

// What the dialog looked like while it was up, and how it was ended.
struct ModalProbe {
    // The owner whose enabled state is read while the dialog is up.
    HWND hWndOwner = nullptr;
    // Posted to the dialog to end it, together with closingWParam, so that each case picks its own
    // way out.
    UINT closingMessage = 0;
    WPARAM closingWParam = 0;
    // Set only when the timer found a visible dialog; ownerEnabled and dialogCentre mean nothing
    // while it is false.
    bool seen = false;
    bool ownerEnabled = true;
    POINT dialogCentre{};
};

// A timer callback gets no user data, so it reaches the probe through this pointer. It is set
// before each SetTimer and cleared once the loop ends.
ModalProbe* g_probe = nullptr;

// The timer runs inside the message loop of DoModal. Until a dialog of this thread is visible, it
// returns and keeps the timer, so it tries again every 50 ms. It then kills the timer so that it
// measures only once. The closing message is posted, not sent, so the dialog ends in its own loop
// after this callback returns.
void CALLBACK ProbeAndClose(HWND, UINT, UINT_PTR idTimer, DWORD) {
    HWND hDialog = gui::VisibleDialogOfThisThread();
    if (!hDialog)
        return;
    ::KillTimer(nullptr, idTimer);
    g_probe->seen = true;
    g_probe->ownerEnabled = ::IsWindowEnabled(g_probe->hWndOwner) != FALSE;
    RECT rc{};
    ::GetWindowRect(hDialog, &rc);
    g_probe->dialogCentre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::PostMessageA(hDialog, g_probe->closingMessage, g_probe->closingWParam, 0);
}

// The owner is a plain STATIC window wrapped in a CWnd, so that CDialog can take it as parent.
// With the requested 100,100 and 600x400, the expected centre is (400, 300). A tolerance of 1
// covers rounding.
TEST(DialogTest, ModalDialogDisablesItsOwnerSitsCentredAndEndsEveryWay) {
    HWND hWndOwner = ::CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                     600, 400, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(hWndOwner);
    CWnd owner;
    owner.Attach(hWndOwner);
    RECT rcOwner{};
    ::GetWindowRect(hWndOwner, &rcOwner);

    struct Case {
        const char* way;
        UINT message;
        WPARAM wParam;
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK", WM_COMMAND, IDOK, IDOK},
        {"Cancel", WM_COMMAND, IDCANCEL, IDCANCEL},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ModalProbe probe;
        probe.hWndOwner = hWndOwner;
        probe.closingMessage = c.message;
        probe.closingWParam = c.wParam;
        g_probe = &probe;
        ::SetTimer(nullptr, 0, 50, ProbeAndClose);
        CDialog dialog(IDD_ABOUT, &owner);
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_TRUE(probe.seen);
        EXPECT_FALSE(probe.ownerEnabled);
        EXPECT_NEAR((rcOwner.left + rcOwner.right) / 2, probe.dialogCentre.x, 1);
        EXPECT_NEAR((rcOwner.top + rcOwner.bottom) / 2, probe.dialogCentre.y, 1);
        // Once DoModal has returned, the owner must be enabled again.
        EXPECT_TRUE(::IsWindowEnabled(hWndOwner));
    }
    g_probe = nullptr;
    // Detached first, so the CWnd no longer holds the handle when the window is destroyed.
    owner.Detach();
    ::DestroyWindow(hWndOwner);
}

// The widest text line of each static text in the dialog that is up, and
// the width of its static, in pixels.
struct TextFit {
    std::wstring text;
    int textWidth = 0;
    int staticWidth = 0;
};

std::vector<TextFit>* g_fits = nullptr;

// Only left-aligned Static children are measured; returning TRUE for the others keeps the
// enumeration going.
BOOL CALLBACK MeasureStatic(HWND hWnd, LPARAM) {
    wchar_t className[16] = {};
    ::GetClassNameW(hWnd, className, 16);
    if (::lstrcmpiW(className, L"Static") != 0 || (::GetWindowLongW(hWnd, GWL_STYLE) & SS_TYPEMASK) != SS_LEFT)
        return TRUE;
    TextFit fit;
    // The first resize leaves room for the terminator GetWindowTextW writes. The second cuts the
    // string to the count actually copied.
    fit.text.resize(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1);
    fit.text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, fit.text.data(), static_cast<int>(fit.text.size()))));
    HDC hdc = ::GetDC(hWnd);
    // The control's own font is selected, so the extent matches what the static draws. The old
    // font is put back before the DC is released.
    HGDIOBJ hOldFont = ::SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(hdc, fit.text.c_str(), static_cast<int>(fit.text.size()), &extent);
    ::SelectObject(hdc, hOldFont);
    ::ReleaseDC(hWnd, hdc);
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    fit.textWidth = extent.cx;
    // The client rectangle starts at 0, so right is the width.
    fit.staticWidth = rc.right;
    g_fits->push_back(fit);
    return TRUE;
}

// Uses the same retry pattern as ProbeAndClose. It measures every child of the dialog before
// posting IDOK.
void CALLBACK MeasureAndClose(HWND, UINT, UINT_PTR idTimer, DWORD) {
    HWND hDialog = gui::VisibleDialogOfThisThread();
    if (!hDialog)
        return;
    ::KillTimer(nullptr, idTimer);
    ::EnumChildWindows(hDialog, MeasureStatic, 0);
    ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
}

TEST(DialogTest, AboutBoxTextsFitTheirStatics) {
    std::vector<TextFit> fits;
    g_fits = &fits;
    ::SetTimer(nullptr, 0, 50, MeasureAndClose);
    CDialog dialog(IDD_ABOUT);
    EXPECT_EQ(IDOK, dialog.DoModal());
    g_fits = nullptr;
    // ASSERT stops the test here, so the loop never checks a wrong set of statics.
    ASSERT_EQ(2u, fits.size());
    for (const TextFit& fit : fits) {
        SCOPED_TRACE(testing::PrintToString(fit.text));
        EXPECT_GT(fit.textWidth, 0);
        EXPECT_LE(fit.textWidth, fit.staticWidth);
    }
}

}  // namespace
