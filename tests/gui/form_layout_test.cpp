// The form's controls as the template lays them out, the frame fitted to
// the form, and keyboard navigation among the controls.
#include "gui_support.h"

#include <vector>

#include "framework/frame/frame_wnd.h"
#include "resource.h"
#include "varnelle_app.h"
#include "varnelle_view.h"

namespace gui {
namespace {

using FormLayoutTest = FormTest;

std::vector<HWND> ChildrenInZOrder(HWND hWndParent) {
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(hWndParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

std::wstring TextOf(HWND hWnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

std::string ClassOf(HWND hWnd) {
    char name[64] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

SIZE ClientSize(HWND hWnd) {
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    return SIZE{rc.right, rc.bottom};
}

// The form's size in pixels as the dialog manager maps its 395 x 228 units.
SIZE FormSizeInPixels(HWND hWndForm) {
    RECT rc{0, 0, 395, 228};
    ::MapDialogRect(hWndForm, &rc);
    return SIZE{rc.right, rc.bottom};
}

TEST_F(FormLayoutTest, ControlsHaveTheTemplatesIdsTextsAndStyles) {
    // Bits the controls manage themselves once created: edit and list boxes
    // turn WS_BORDER into a client edge, a list box shows its
    // scroll bar only when needed, a radio button is a tab stop while it is
    // checked, and the form disables the copy button.
    constexpr DWORD kBorderAndBar = WS_BORDER | WS_VSCROLL;
    struct Control {
        int id;
        const char* className;
        const wchar_t* text;
        DWORD style;
        DWORD managed;
    };
    const Control expected[] = {
        {-1, "Static", L"HTMLファイルをC言語のコードに変換（Arduinoのsketchコード）", 0x50020000, 0},
        {IDC_SOURCE_PATH, "Edit", L"", 0x50810880, kBorderAndBar},
        {IDC_BROWSE, "Button", L"参照", 0x50010000, 0},
        {IDC_CONVERT, "Button", L"変換", 0x50010000, 0},
        {IDC_LINE_LIST, "ListBox", nullptr, 0x50A10901, kBorderAndBar},
        {IDC_COPY, "Button", L"クリップボードにコピー", 0x50010000, WS_DISABLED},
        {IDC_CLIP_TEXT, "Edit", L"", 0x50810080, kBorderAndBar},
        {IDC_MODE_STRING, "Button", L"String", 0x50020009, WS_TABSTOP},
        {IDC_MODE_CHAR, "Button", L"char", 0x50020009, WS_TABSTOP},
    };
    StartApp();
    const std::vector<HWND> children = ChildrenInZOrder(View()->m_hWnd);
    ASSERT_EQ(std::size(expected), children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Control& c = expected[i];
        SCOPED_TRACE(c.id);
        HWND hWnd = children[i];
        EXPECT_EQ(c.id, static_cast<int>(::GetWindowLongPtrA(hWnd, GWLP_ID)));
        EXPECT_STRCASEEQ(c.className, ClassOf(hWnd).c_str());
        if (c.text) {
            EXPECT_EQ(c.text, TextOf(hWnd));
        }
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, GWL_STYLE));
        EXPECT_EQ(c.style & ~c.managed, style & ~c.managed) << std::hex << style;
        // The dialog manager adds WS_EX_NOPARENTNOTIFY to every control it makes.
        const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, GWL_EXSTYLE));
        EXPECT_EQ(0u, exStyle & ~(WS_EX_NOPARENTNOTIFY | WS_EX_CLIENTEDGE)) << std::hex << exStyle;
        const bool hasBorder = (style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE);
        EXPECT_EQ((c.style & WS_BORDER) != 0, hasBorder);
    }
}

TEST_F(FormLayoutTest, FrameShrinksSoThatTheViewShowsExactlyTheForm) {
    StartApp();
    const SIZE form = FormSizeInPixels(View()->m_hWnd);
    const SIZE client = ClientSize(View()->m_hWnd);
    EXPECT_EQ(form.cx, client.cx);
    EXPECT_EQ(form.cy, client.cy);
    EXPECT_TRUE(View()->GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(FormLayoutTest, ResizeParentToFitShrinksOnlyWhereTheViewIsLarger) {
    StartApp();
    const SIZE form = FormSizeInPixels(View()->m_hWnd);
    RECT before{};
    ::GetWindowRect(Frame()->m_hWnd, &before);
    // Narrower than the form, and taller.
    ::SetWindowPos(Frame()->m_hWnd, nullptr, 0, 0, before.right - before.left - 100,
                   before.bottom - before.top + 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    View()->ResizeParentToFit(TRUE);
    PumpMessages();

    RECT after{};
    ::GetWindowRect(Frame()->m_hWnd, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(before.right - before.left - 100, after.right - after.left);
    const SIZE client = View()->GetClientSizeWithoutBars();
    EXPECT_EQ(form.cx - 100, client.cx);
    EXPECT_EQ(form.cy, client.cy);
    EXPECT_TRUE(View()->GetStyle() & WS_HSCROLL);  // the rest of the width scrolls into view
}

TEST_F(FormLayoutTest, TabMovesTheFocusThroughTheFormsTabStops) {
    StartApp();
    ::SetFocus(Control(IDC_SOURCE_PATH));
    const int order[] = {IDC_BROWSE, IDC_CONVERT, IDC_LINE_LIST, IDC_COPY, IDC_CLIP_TEXT};
    Click(IDC_CONVERT);  // so that the copy button takes part
    ::SetFocus(Control(IDC_SOURCE_PATH));
    for (int id : order) {
        MSG msg{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(theApp.PreTranslateMessage(&msg));
        EXPECT_EQ(Control(id), ::GetFocus()) << id;
    }
}

}  // namespace
}  // namespace gui
