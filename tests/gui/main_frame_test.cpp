// The main window around the form: its fixed style and caption, the bars
// and how the frame fits them around the form, the toolbar's buttons,
// tooltips and prompts, the View commands, automatic disabling, and a
// creation that fails when a resource the bars need is missing.
#include "gui_support.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/frame/control_bar.h"
#include "framework/base/framework_ids.h"
#include "main_frame.h"
#include "framework/frame/mini_dock_frame_wnd.h"
#include "resource.h"
#include "framework/frame/status_bar.h"
#include "varnelle_app.h"
#include "varnelle_view.h"
#include "framework/application/win_app.h"

namespace gui {
namespace {

constexpr UINT kPrint = 57607;

// Texts as the ANSI code page holds them.
std::string Ansi(const wchar_t* text) {
    // Passing -1 as the length makes the size include the terminating NUL. That NUL is cut off
    // below, and a failed conversion (size 0) gives an empty string.
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(size > 0 ? size - 1 : 0));
    return bytes;
}

// MapWindowPoints with two points maps both corners of the rectangle from screen coordinates to
// the parent's client coordinates.
RECT RectIn(HWND hWnd, HWND hWndParent) {
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT WindowRect(HWND hWnd) {
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

bool SameRect(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

class MainFrameTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        StartApp();
    }

    // The toolbar is looked up as a child of the top dock bar, so this handle is null while the
    // bar floats in its own window.
    HWND ToolBar() const { return ::GetDlgItem(::GetDlgItem(Frame()->m_hWnd, IDW_DOCKBAR_TOP), AFX_IDW_TOOLBAR); }
    HWND StatusBar() const { return ::GetDlgItem(Frame()->m_hWnd, AFX_IDW_STATUS_BAR); }
    HWND ViewWindow() const { return View()->m_hWnd; }

    std::string MessagePane() const {
        // FromHandlePermanent finds only a window that has its own framework object. The fallback
        // text makes a missing status bar show up as a failed expectation rather than a null
        // dereference.
        auto* pBar = dynamic_cast<CStatusBar*>(CWnd::FromHandlePermanent(StatusBar()));
        return pBar ? pBar->GetPaneText(0).Str() : std::string("(no status bar)");
    }

    // Imitates a tooltip control asking the frame for the text of button nID. The frame answers
    // either by pointing lpszText at a string or by filling szText.
    std::string ToolTipOf(UINT nID) {
        NMTTDISPINFOA info{};
        info.hdr.hwndFrom = Frame()->m_hWnd;
        info.hdr.idFrom = nID;
        info.hdr.code = TTN_GETDISPINFOA;
        ::SendMessageA(Frame()->m_hWnd, WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&info));
        return info.lpszText ? info.lpszText : info.szText;
    }

    // The menu states after the pop-up at nIndex of the menu bar opens.
    HMENU OpenPopup(int nIndex) {
        // WM_INITMENUPOPUP makes the frame run its command-state update on that pop-up before the
        // test reads the item states.
        HMENU hPopup = ::GetSubMenu(::GetMenu(Frame()->m_hWnd), nIndex);
        ::SendMessageA(Frame()->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), nIndex);
        return hPopup;
    }

    void Command(UINT nID) {
        ::SendMessageA(Frame()->m_hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        PumpMessages();
    }

    bool ButtonEnabled(UINT nID) const {
        return ::SendMessageA(ToolBar(), TB_ISBUTTONENABLED, nID, 0) != 0;
    }
};

TEST_F(MainFrameTest, FrameHasACaptionAndCloseBoxButNoSizingBorderNorMinimiseOrMaximise) {
    const DWORD style = Frame()->GetStyle();
    // Masking by all six style bits and expecting only caption and system menu fails when any
    // sizing, minimise, maximise or pop-up bit is set.
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU),
              style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP));
    EXPECT_EQ(FWS_ADDTOTITLE, style & (FWS_ADDTOTITLE | FWS_PREFIXTITLE));
    EXPECT_TRUE(Frame()->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(0, ::GetWindowLongPtrA(StatusBar(), GWL_STYLE) & SBARS_SIZEGRIP);
    // Its edge does not size it.
    const RECT rc = WindowRect(Frame()->m_hWnd);
    // One pixel inside the right edge, halfway down; a sizable frame would answer HTRIGHT here.
    const LRESULT hit = ::SendMessageA(Frame()->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(rc.right - 1, (rc.top + rc.bottom) / 2));
    EXPECT_NE(HTRIGHT, hit);
}

TEST_F(MainFrameTest, CaptionIsTheFrameTitleThenTheDocumentsWhenThereIsOne) {
    char title[256] = {};
    // The started program's frame shows its untitled document.
    ::GetWindowTextA(Frame()->m_hWnd, title, sizeof title);
    EXPECT_EQ(Ansi(L"Varnelle - 無題"), std::string(title));

    // A second frame whose document title is overridden shows that the caption is built the same
    // way from a document's title.
    class FrameWithDocument : public CMainFrame {
    protected:
        CString GetDocumentTitle() const override { return CString(Ansi(L"無題")); }
    };
    auto* pFrame = new FrameWithDocument;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    ::GetWindowTextA(pFrame->m_hWnd, title, sizeof title);
    EXPECT_EQ(Ansi(L"Varnelle - 無題"), std::string(title));
    pFrame->DestroyWindow();
}

TEST_F(MainFrameTest, FrameFitsTheToolbarTheWholeFormAndTheStatusBar) {
    HWND hWndFrame = Frame()->m_hWnd;
    RECT client{};
    ::GetClientRect(hWndFrame, &client);
    const RECT top = RectIn(::GetDlgItem(hWndFrame, IDW_DOCKBAR_TOP), hWndFrame);
    const RECT view = RectIn(ViewWindow(), hWndFrame);
    const RECT status = RectIn(StatusBar(), hWndFrame);
    const RECT toolBar = RectIn(ToolBar(), hWndFrame);

    EXPECT_EQ(0, top.top);
    EXPECT_LT(0, toolBar.bottom - toolBar.top);
    EXPECT_EQ(toolBar.bottom, top.bottom);
    EXPECT_EQ(top.bottom, view.top);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(client.bottom, status.bottom);
    for (const RECT& rc : {top, view, status}) {
        EXPECT_EQ(0, rc.left);
        EXPECT_EQ(client.right, rc.right);
    }
}

TEST_F(MainFrameTest, ToolbarHasTheResourcesButtonsAndDisablesWhatNobodyHandles) {
    // The zeros are separators, so these ten items hold eight buttons.
    const UINT expected[] = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, kPrint, 57664};
    auto* pToolBar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(ToolBar()));
    ASSERT_NE(nullptr, pToolBar);
    ASSERT_EQ(10, pToolBar->GetCount());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], pToolBar->GetItemID(i)) << i;
    const LRESULT size = ::SendMessageA(ToolBar(), TB_GETBUTTONSIZE, 0, 0);
    EXPECT_EQ(23, LOWORD(size));
    EXPECT_EQ(22, HIWORD(size));
    EXPECT_TRUE(::GetWindowLongPtrA(ToolBar(), GWL_STYLE) & TBSTYLE_FLAT);

    // Runs the frame's command-state pass as an idle message loop would, which leaves disabled the
    // buttons that no handler enables.
    Frame()->OnIdleUpdate();
    for (UINT id : {kPrint, 57635u, 57634u, 57637u})
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    EXPECT_TRUE(ButtonEnabled(ID_FILE_OPEN));
}

TEST_F(MainFrameTest, TooltipsAndPromptsComeFromTheCommandStrings) {
    EXPECT_EQ(Ansi(L"開く"), ToolTipOf(ID_FILE_OPEN));
    EXPECT_EQ(Ansi(L"保存"), ToolTipOf(ID_EDIT_COPY));
    // A command with no string gives an empty tooltip.
    EXPECT_EQ("", ToolTipOf(kPrint));
    EXPECT_EQ(Ansi(L"レディ"), MessagePane());

    HWND hWndFrame = Frame()->m_hWnd;
    HMENU hMenu = ::GetMenu(hWndFrame);
    ::SendMessageA(hWndFrame, WM_MENUSELECT, MAKEWPARAM(ID_APP_EXIT, MF_HILITE), reinterpret_cast<LPARAM>(hMenu));
    EXPECT_EQ(Ansi(L"アプリケーションを終了し、ファイルの保存を指示"), MessagePane());
    ::SendMessageA(hWndFrame, WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_HILITE | MF_SYSMENU),
                   reinterpret_cast<LPARAM>(::GetSystemMenu(hWndFrame, FALSE)));
    EXPECT_EQ(Ansi(L"ウィンドウを閉じます"), MessagePane());
    ::SendMessageA(hWndFrame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(Ansi(L"レディ"), MessagePane());

    // The pointer over the Open button, then away from the bar.
    RECT button{};
    ::SendMessageA(ToolBar(), TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&button));
    ::SendMessageA(ToolBar(), WM_MOUSEMOVE, 0, MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
    // Hovering a button puts its prompt in the message pane, and leaving the bar restores the idle
    // text.
    EXPECT_EQ(Ansi(L"既存のファイルを開く"), MessagePane());
    ::SendMessageA(ToolBar(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Ansi(L"レディ"), MessagePane());
}

TEST_F(MainFrameTest, ViewCommandsShowAndHideTheBarsWithCheckMarksAndKeepTheFramesSize) {
    HWND hWndFrame = Frame()->m_hWnd;
    const RECT frameBefore = WindowRect(hWndFrame);
    const RECT viewBefore = RectIn(ViewWindow(), hWndFrame);
    struct Case {
        UINT command;
        HWND bar;
    };
    // Each bar is toggled off and back on. The frame's outer rectangle must stay the same both
    // times, so only the form takes or gives up the bar's space.
    for (const Case& c : {Case{ID_VIEW_TOOLBAR, ToolBar()}, Case{ID_VIEW_STATUS_BAR, StatusBar()}}) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(::GetMenuState(OpenPopup(2), c.command, MF_BYCOMMAND) & MF_CHECKED);
        Command(c.command);
        EXPECT_FALSE(::GetWindowLongPtrA(c.bar, GWL_STYLE) & WS_VISIBLE);
        EXPECT_FALSE(::GetMenuState(OpenPopup(2), c.command, MF_BYCOMMAND) & MF_CHECKED);
        const RECT viewHidden = RectIn(ViewWindow(), hWndFrame);
        EXPECT_GT(viewHidden.bottom - viewHidden.top, viewBefore.bottom - viewBefore.top);
        EXPECT_TRUE(SameRect(frameBefore, WindowRect(hWndFrame)));

        Command(c.command);
        EXPECT_TRUE(::GetWindowLongPtrA(c.bar, GWL_STYLE) & WS_VISIBLE);
        EXPECT_TRUE(::GetMenuState(OpenPopup(2), c.command, MF_BYCOMMAND) & MF_CHECKED);
        // Showing the bar again must return the form to exactly its first rectangle.
        EXPECT_TRUE(SameRect(viewBefore, RectIn(ViewWindow(), hWndFrame)));
        EXPECT_TRUE(SameRect(frameBefore, WindowRect(hWndFrame)));
    }
}

TEST_F(MainFrameTest, AFloatingToolbarWrapsIntoRowsForItsWidthAndDocksBackWithoutItsWindow) {
    auto* pToolBar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(ToolBar()));
    ASSERT_NE(nullptr, pToolBar);
    HWND hWndToolBar = pToolBar->m_hWnd;
    const RECT docked = WindowRect(hWndToolBar);
    // The bar moves into a mini frame at that screen point and becomes a child of that window.
    Frame()->FloatControlBar(pToolBar, POINT{50, 50});
    HWND hWndFloating = ::GetParent(hWndToolBar);
    ASSERT_TRUE(::GetWindowLongPtrA(hWndFloating, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(pToolBar->IsFloating());

    // Room for three buttons and a separator a row: three rows, the last
    // holding Print and About, and the window around them all.
    auto* pMiniFrame = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(hWndFloating));
    ASSERT_NE(nullptr, pMiniFrame);
    // 3 * 23 + 8 = 77 pixels: three 23-pixel buttons and one 8-pixel separator. The ten items then
    // wrap as items 0 to 3, 4 to 7 and 8 to 9, so item 9 is the second button of the third row.
    pMiniFrame->FitToBar(3 * 23 + 8);
    RECT first{};
    RECT last{};
    ::SendMessageA(hWndToolBar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ::SendMessageA(hWndToolBar, TB_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(first.left, last.left - 23);
    EXPECT_GE(last.top, first.top + 2 * 22);
    RECT client{};
    ::GetClientRect(hWndFloating, &client);
    EXPECT_GE(client.bottom, last.bottom);

    // Docking back must reparent the bar to the top dock bar, destroy the mini frame and give the
    // bar its docked size again.
    Frame()->DockControlBarAt(pToolBar, CBRS_ALIGN_TOP);
    EXPECT_EQ(::GetDlgItem(Frame()->m_hWnd, IDW_DOCKBAR_TOP), ::GetParent(hWndToolBar));
    EXPECT_FALSE(::IsWindow(hWndFloating));
    const RECT back = WindowRect(hWndToolBar);
    EXPECT_EQ(docked.right - docked.left, back.right - back.left);
    EXPECT_EQ(docked.bottom - docked.top, back.bottom - back.top);
}

TEST_F(MainFrameTest, MenusDisableTheCommandsNobodyHandles) {
    HMENU hEdit = OpenPopup(1);
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_TRUE(::GetMenuState(hEdit, id, MF_BYCOMMAND) & MF_GRAYED) << id;
    HMENU hFile = OpenPopup(0);
    EXPECT_FALSE(::GetMenuState(hFile, ID_FILE_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hFile, ID_APP_EXIT, MF_BYCOMMAND) & MF_GRAYED);
}

// A copy of this program's resources without one of them: the copy's
// resources are written anew from this program's, all but that one.
class ResourcesWithout {
public:
    // CopyFileA overwrites an earlier copy. BeginUpdateResourceA with TRUE discards all of the
    // copy's resources, and the enumeration then adds back every resource of the running module
    // except the one named.
    ResourcesWithout(LPCSTR type, LPCSTR name, const std::string& fileName) : m_type(type), m_name(name) {
        char exe[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
        const std::string copy = TempPath(fileName);
        ::CopyFileA(exe, copy.c_str(), FALSE);
        m_hUpdate = ::BeginUpdateResourceA(copy.c_str(), TRUE);
        // A failed BeginUpdateResourceA leaves Ready() false, which the test asserts on.
        if (!m_hUpdate)
            return;
        ::EnumResourceTypesA(nullptr, &ResourcesWithout::OnType, reinterpret_cast<LONG_PTR>(this));
        // Nothing reaches the copy until EndUpdateResourceA with FALSE commits the queued updates.
        m_removed = ::EndUpdateResourceA(m_hUpdate, FALSE) != FALSE;
        // Loaded as a data file, the copy serves only its resources; its code is never run.
        m_hModule = ::LoadLibraryExA(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    ~ResourcesWithout() {
        // The resource handle is reset before the module is freed, so that no later resource load
        // is directed at the freed copy.
        AfxSetResourceHandle(nullptr);
        if (m_hModule)
            ::FreeLibrary(m_hModule);
    }
    bool Ready() const { return m_removed && m_hModule; }
    HMODULE Module() const { return m_hModule; }
    void Use() const { AfxSetResourceHandle(m_hModule); }

private:
    static bool SameId(LPCSTR a, LPCSTR b) {
        // Integer ids compare as numbers and names compare as strings; an integer id never equals
        // a name.
        if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b))
            return a == b;
        return std::string(a) == b;
    }
    static BOOL CALLBACK OnType(HMODULE hModule, LPSTR type, LONG_PTR self) {
        // The || TRUE keeps the type enumeration going even when the name enumeration of one type
        // fails.
        return ::EnumResourceNamesA(hModule, type, &ResourcesWithout::OnName, self) || TRUE;
    }
    static BOOL CALLBACK OnName(HMODULE hModule, LPCSTR type, LPSTR name, LONG_PTR self) {
        return ::EnumResourceLanguagesA(hModule, type, name, &ResourcesWithout::OnLanguage, self) || TRUE;
    }
    static BOOL CALLBACK OnLanguage(HMODULE hModule, LPCSTR type, LPCSTR name, WORD language, LONG_PTR self) {
        auto* pThis = reinterpret_cast<ResourcesWithout*>(self);
        // Skipping every language of the named resource is what removes it; returning TRUE goes on
        // with the rest.
        if (SameId(type, pThis->m_type) && SameId(name, pThis->m_name))
            return TRUE;
        // Every other resource is copied byte for byte under its own type, name and language.
        HRSRC hResource = ::FindResourceExA(hModule, type, name, language);
        HGLOBAL hData = ::LoadResource(hModule, hResource);
        ::UpdateResourceA(pThis->m_hUpdate, type, name, language, ::LockResource(hData),
                          ::SizeofResource(hModule, hResource));
        return TRUE;
    }

    LPCSTR m_type;
    LPCSTR m_name;
    HANDLE m_hUpdate = nullptr;
    bool m_removed = false;
    HMODULE m_hModule = nullptr;
};

TEST_F(MainFrameTest, CreationFailsWhenTheToolbarItsBitmapOrAnIndicatorStringIsMissing) {
    // The started application is closed first so that InitInstance can run again against each
    // reduced copy.
    CloseApp();
    struct Case {
        LPCSTR type;
        LPCSTR name;
        const char* file;
    };
    // String tables group ids in blocks of 16, and block n holds ids (n - 1) * 16 to n * 16 - 1,
    // so id / 16 + 1 names an id's block; for example 59136 / 16 + 1 = 3697.
    const Case cases[] = {
        {MAKEINTRESOURCEA(241), MAKEINTRESOURCEA(IDR_FRAME), "no_toolbar.exe"},
        {RT_BITMAP, MAKEINTRESOURCEA(IDR_FRAME), "no_bitmap.exe"},
        // The string block of 59136 to 59151, which holds CAP, NUM and SCRL.
        {RT_STRING, MAKEINTRESOURCEA(ID_INDICATOR_CAPS / 16 + 1), "no_indicators.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The destructor ends each copy's use at the end of its iteration, before the next copy is
        // made the resource source.
        ResourcesWithout resources(c.type, c.name, c.file);
        ASSERT_TRUE(resources.Ready());
        // Checks that the resource is really gone from the copy before InitInstance is judged.
        ASSERT_EQ(nullptr, ::FindResourceA(resources.Module(), c.name, c.type));
        resources.Use();
        EXPECT_FALSE(theApp.InitInstance());
        EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    }
    // A copy without a text the frame does not show at start makes the frame.
    ResourcesWithout complete(RT_STRING, MAKEINTRESOURCEA(IDS_FRAMEWORK_FLOATING_BAR_TITLE / 16 + 1),
                              "complete.exe");
    // This copy also lacks a string block, so its success shows that the failures above come from
    // the removed resources and not from running on a copy.
    ASSERT_TRUE(complete.Ready());
    complete.Use();
    EXPECT_TRUE(theApp.InitInstance());
    CloseApp();
}

}  // namespace
}  // namespace gui
