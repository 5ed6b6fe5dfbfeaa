// The framework's base on its own: windows keep their objects whatever
// procedures are put in front of ours, typed handlers get their parameters
// and give their results, commands route and update alike from menus,
// accelerators and buttons, and objects whose windows are never made are
// not left behind.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <thread>
#include <vector>

#include "framework/frame/cmd_ui.h"
#include "framework/frame/frame_wnd.h"
#include "framework/docview/view.h"
#include "framework/application/win_app.h"

namespace {

// kSum is a private message that OnSum answers.
constexpr UINT kSum = WM_APP + 1;
constexpr UINT kCommand = 40001;
// kRangeFirst to kRangeLast is an inclusive range of ten IDs, all sent to OnRange.
constexpr UINT kRangeFirst = 40010;
constexpr UINT kRangeLast = 40019;
// No map in this file handles kUnhandled.
constexpr UINT kUnhandled = 40020;
// The frame has a command handler for kDisabled, but its update handler disables it.
constexpr UINT kDisabled = 40021;
constexpr UINT kChecked = 40022;
// Both the view and the frame handle kViewAndFrame, which shows which of the two gets a command
// first.
constexpr UINT kViewAndFrame = 40023;

// A procedure put in front of ours, as tooltips and floating bars do.
WNDPROC g_pfnBehind = nullptr;
// InFront passes every message on unchanged to the procedure it replaced. The single global holds
// only the procedure replaced most recently, so forwarding is right only for the window subclassed
// last.
LRESULT CALLBACK InFront(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_pfnBehind, hWnd, message, wParam, lParam);
}
void PutProcedureInFront(HWND hWnd) {
    // SetWindowLongPtrA returns the procedure it replaces, which InFront then calls.
    g_pfnBehind = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InFront)));
}

// Each ProbeWnd records what its handlers receive, and its destructor counts deletions in
// s_deleted.
class ProbeWnd : public CWnd {
public:
    ~ProbeWnd() override { ++s_deleted; }
    static int s_deleted;

    BOOL CreateHidden(LPCSTR lpszClass = nullptr, LPVOID lpParam = nullptr) {
        // The window has WS_POPUP without WS_VISIBLE, so it is never shown. lpParam reaches
        // OnCreate through the CREATESTRUCT.
        return CreateEx(0, lpszClass, "probe", WS_POPUP, RECT{0, 0, 80, 60}, nullptr, 0, lpParam);
    }

    // m_createParam is set by OnCreate. The m_menu fields are set by WM_MENUSELECT, and m_commands
    // lists command IDs in the order they arrive.
    LPVOID m_createParam = nullptr;
    UINT m_menuItem = 0;
    UINT m_menuFlags = 0;
    HMENU m_menu = nullptr;
    std::vector<UINT> m_commands;

protected:
    const MessageMap* GetMessageMap() const override {
        // The static locals are built once and shared by every ProbeWnd. Chaining to CWnd's map
        // lets messages missing from this map reach the base class. The notify entry matches any
        // idFrom from 0 to 0xFFFF.
        static const MessageMapEntry entries[] = {
            MessageEntry<WM_CREATE, &ProbeWnd::OnCreate>(),
            MessageEntry<kSum, &ProbeWnd::OnSum>(),
            MessageEntry<WM_MENUSELECT, &ProbeWnd::OnMenuSelect>(),
            CommandEntry<&ProbeWnd::OnCommandRun>(kCommand),
            CommandRangeEntry<&ProbeWnd::OnRange>(kRangeFirst, kRangeLast),
            NotifyEntry<&ProbeWnd::OnGetDispInfo>(TTN_GETDISPINFOA, 0, 0xFFFF),
        };
        static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
        return &map;
    }

    int OnCreate(LPCREATESTRUCTA lpcs) {
        m_createParam = lpcs->lpCreateParams;
        // Default() runs the default processing for WM_CREATE. A result of -1 is passed on, which
        // makes creation fail.
        return Default() == -1 ? -1 : 0;
    }
    LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    void OnMenuSelect(UINT nItem, UINT nFlags, HMENU hMenu) {
        m_menuItem = nItem;
        m_menuFlags = nFlags;
        m_menu = hMenu;
    }
    void OnCommandRun() { m_commands.push_back(kCommand); }
    void OnRange(UINT nID) { m_commands.push_back(nID); }
    // The result is idFrom plus one, so an idFrom of 41 answers 42.
    void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) { *pResult = static_cast<LRESULT>(pNMHDR->idFrom) + 1; }
};
int ProbeWnd::s_deleted = 0;

class ProbeView : public CView {
public:
    ~ProbeView() override { ++s_deleted; }
    static int s_deleted;
    static bool s_failCreate;
    std::vector<UINT> m_commands;

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageMapEntry entries[] = {
            CommandEntry<&ProbeView::OnShared>(kViewAndFrame),
        };
        static const MessageMap map = MakeMessageMap(CView::GetMessageMap(), entries);
        return &map;
    }
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override {
        // When s_failCreate is set, the && skips CView::PreCreateWindow and the view's window is
        // never made.
        return !s_failCreate && CView::PreCreateWindow(cs);
    }
    void OnShared() { m_commands.push_back(kViewAndFrame); }
};
int ProbeView::s_deleted = 0;
bool ProbeView::s_failCreate = false;

class ProbeFrame : public CFrameWnd {
public:
    ~ProbeFrame() override { ++s_deleted; }
    static int s_deleted;
    static bool s_failCreate;
    std::vector<UINT> m_commands;

    // The table is stored straight into m_hAccelTable, which PreTranslateMessage then uses.
    void UseAccelerators(HACCEL hAccel) { m_hAccelTable = hAccel; }

    // On failure Make returns nullptr without deleting pFrame, because the frame deletes itself.
    // On success the window owns the object, and DestroyWindow deletes it.
    static ProbeFrame* Make(bool withView) {
        auto* pFrame = new ProbeFrame;
        FrameContent content;
        if (withView)
            content.pfnCreateView = []() -> CView* { return new ProbeView; };
        if (!pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr,
                            &content))
            return nullptr;
        return pFrame;
    }

protected:
    const MessageMap* GetMessageMap() const override {
        // kCommand and kDisabled share OnCommandRun. kChecked has only an update handler.
        static const MessageMapEntry entries[] = {
            CommandEntry<&ProbeFrame::OnCommandRun>(kCommand),
            CommandEntry<&ProbeFrame::OnCommandRun>(kDisabled),
            CommandEntry<&ProbeFrame::OnShared>(kViewAndFrame),
            UpdateEntry<&ProbeFrame::OnUpdateDisabled>(kDisabled),
            UpdateEntry<&ProbeFrame::OnUpdateChecked>(kChecked),
        };
        static const MessageMap map = MakeMessageMap(CFrameWnd::GetMessageMap(), entries);
        return &map;
    }
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override {
        return !s_failCreate && CFrameWnd::PreCreateWindow(cs);
    }
    void OnCommandRun() { m_commands.push_back(kCommand); }
    void OnShared() { m_commands.push_back(kViewAndFrame); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
};
int ProbeFrame::s_deleted = 0;
bool ProbeFrame::s_failCreate = false;

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters and flags are static and outlive each test, so they are reset before every
        // test.
        ProbeWnd::s_deleted = ProbeView::s_deleted = ProbeFrame::s_deleted = 0;
        ProbeView::s_failCreate = ProbeFrame::s_failCreate = false;
    }
};

TEST_F(FrameworkTest, AWindowKeepsItsObjectWithAnotherProcedureInFront) {
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    HWND hWnd = wnd.m_hWnd;
    PutProcedureInFront(hWnd);

    // The object is still found by its handle, and kSum still reaches OnSum through InFront: 3 + 4
    // = 7.
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(7, ::SendMessageA(hWnd, kSum, 3, 4));

    ::DestroyWindow(hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST_F(FrameworkTest, AnObjectGoingFirstTakesItsWindowAlongWhateverStandsInFront) {
    // One of our class, and a control of the system's that we subclassed.
    const LPCSTR classes[] = {nullptr, "Static"};
    // Deleting the object first destroys its window and removes the handle's entry, for both kinds
    // of window.
    for (LPCSTR lpszClass : classes) {
        auto* pWnd = new ProbeWnd;
        ASSERT_TRUE(pWnd->CreateHidden(lpszClass));
        HWND hWnd = pWnd->m_hWnd;
        EXPECT_EQ(pWnd, CWnd::FromHandlePermanent(hWnd));
        PutProcedureInFront(hWnd);

        delete pWnd;
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    }
}

TEST_F(FrameworkTest, TypedHandlersGetTheirParametersAndGiveTheirResults) {
    ProbeWnd wnd;
    int param = 0;
    ASSERT_TRUE(wnd.CreateHidden(nullptr, &param));
    EXPECT_EQ(&param, wnd.m_createParam);

    HMENU hMenu = ::CreatePopupMenu();
    ::SendMessageA(wnd.m_hWnd, WM_MENUSELECT, MAKEWPARAM(kCommand, MF_HILITE), reinterpret_cast<LPARAM>(hMenu));
    EXPECT_EQ(kCommand, wnd.m_menuItem);
    EXPECT_EQ(static_cast<UINT>(MF_HILITE), wnd.m_menuFlags);
    EXPECT_EQ(hMenu, wnd.m_menu);
    ::DestroyMenu(hMenu);

    NMHDR header{wnd.m_hWnd, 41, TTN_GETDISPINFOA};
    EXPECT_EQ(42, ::SendMessageA(wnd.m_hWnd, WM_NOTIFY, 41, reinterpret_cast<LPARAM>(&header)));
}

// Notification code 0 (a menu) and code 1 (an accelerator) both reach OnCommandRun. 40013 lies in
// the range and arrives with its ID. 40020 is just past the range and is dropped.
TEST_F(FrameworkTest, MenuAcceleratorAndRangeCommandsReachTheirHandlers) {
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);  // menu
    ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(kCommand, 1), 0);  // accelerator
    ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(kRangeFirst + 3, 1), 0);
    ::SendMessageA(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(kRangeLast + 1, 0), 0);
    EXPECT_EQ((std::vector<UINT>{kCommand, kCommand, kRangeFirst + 3}), wnd.m_commands);
}

TEST_F(FrameworkTest, TheFramesAcceleratorsTakeTheKeyBeforeItsWindowAndRunOnlyEnabledCommands) {
    ProbeFrame* pFrame = ProbeFrame::Make(true);
    ASSERT_NE(nullptr, pFrame);
    ACCEL keys[] = {{FVIRTKEY, VK_F9, kCommand}, {FVIRTKEY, VK_F11, kDisabled}};
    pFrame->UseAccelerators(::CreateAcceleratorTableA(keys, 2));

    // Each key is sent to the view's window, yet the frame's accelerators consume it. F11 maps to
    // kDisabled, which its update handler disables, so only F9's command runs.
    for (WORD key : {VK_F9, VK_F11}) {
        MSG msg{};
        msg.hwnd = pFrame->GetActiveView()->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 1;
        EXPECT_TRUE(AfxGetApp()->PreTranslateMessage(&msg));
    }
    EXPECT_EQ(std::vector<UINT>{kCommand}, pFrame->m_commands);
    pFrame->DestroyWindow();
}

TEST_F(FrameworkTest, MenusShowUnhandledCommandsGrayedAndFollowUpdateHandlers) {
    ProbeFrame* pFrame = ProbeFrame::Make(false);
    ASSERT_NE(nullptr, pFrame);
    HMENU hPopup = ::CreatePopupMenu();
    for (UINT id : {kCommand, kUnhandled, kDisabled, kChecked})
        ::AppendMenuA(hPopup, MF_STRING, id, "item");
    ::SendMessageA(pFrame->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);

    // kCommand is handled and has no update handler, so it stays enabled and unchecked. kUnhandled
    // has no handler and turns gray. kDisabled turns gray even though it has a command handler,
    // because its update handler disables it.
    EXPECT_EQ(0u, ::GetMenuState(hPopup, kCommand, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED));
    EXPECT_TRUE(::GetMenuState(hPopup, kUnhandled, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hPopup, kDisabled, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hPopup, kChecked, MF_BYCOMMAND) & MF_CHECKED);
    ::DestroyMenu(hPopup);
    pFrame->DestroyWindow();
}

TEST_F(FrameworkTest, TheActiveViewGetsACommandBeforeItsFrame) {
    ProbeFrame* pFrame = ProbeFrame::Make(true);
    ASSERT_NE(nullptr, pFrame);
    auto* pView = static_cast<ProbeView*>(pFrame->GetActiveView());
    ::SendMessageA(pFrame->m_hWnd, WM_COMMAND, MAKEWPARAM(kViewAndFrame, 0), 0);
    EXPECT_EQ(std::vector<UINT>{kViewAndFrame}, pView->m_commands);
    EXPECT_TRUE(pFrame->m_commands.empty());
    pFrame->DestroyWindow();
}

TEST_F(FrameworkTest, AViewGoingLeavesNoActiveViewBehindEvenWhenSubclassed) {
    ProbeFrame* pFrame = ProbeFrame::Make(true);
    ASSERT_NE(nullptr, pFrame);
    HWND hWndView = pFrame->GetActiveView()->m_hWnd;
    PutProcedureInFront(hWndView);

    ::DestroyWindow(hWndView);
    EXPECT_EQ(1, ProbeView::s_deleted);
    EXPECT_EQ(nullptr, pFrame->GetActiveView());
    pFrame->DestroyWindow();
    EXPECT_EQ(1, ProbeFrame::s_deleted);
}

TEST_F(FrameworkTest, FramesAndViewsWhoseWindowsAreNeverMadeDeleteThemselves) {
    ProbeFrame::s_failCreate = true;
    // The frame fails before its content is made, so the view is never constructed.
    EXPECT_EQ(nullptr, ProbeFrame::Make(true));
    EXPECT_EQ(1, ProbeFrame::s_deleted);
    EXPECT_EQ(0, ProbeView::s_deleted);  // never made

    ProbeFrame::s_failCreate = false;
    ProbeView::s_failCreate = true;
    // This time the view fails, so the view is deleted and the frame's creation fails as well. The
    // frame count reaches 2 because the counters add up across both attempts.
    EXPECT_EQ(nullptr, ProbeFrame::Make(true));
    EXPECT_EQ(1, ProbeView::s_deleted);
    EXPECT_EQ(2, ProbeFrame::s_deleted);
}

TEST_F(FrameworkTest, TheMessageLoopEndsWithTheCodeItsQuitMessageCarries) {
    for (const int code : {0, 3, -1}) {
        SCOPED_TRACE(code);
        ::PostQuitMessage(code);
        EXPECT_EQ(code, AfxGetApp()->Run());
    }
}

TEST_F(FrameworkTest, AnotherThreadMakesWindowsOfTheFrameworksClassesAndFindsTheirObjects) {
    // Each thread keeps its own windows and class names.
    bool bound = false;
    LRESULT sum = 0;
    // The thread writes bound and sum, and they are read only after join. If CreateHidden fails,
    // bound stays false and the test fails.
    std::thread maker([&] {
        ProbeWnd wnd;
        if (!wnd.CreateHidden())
            return;
        bound = CWnd::FromHandlePermanent(wnd.m_hWnd) == &wnd;
        sum = ::SendMessageA(wnd.m_hWnd, kSum, 3, 4);
        wnd.DestroyWindow();
    });
    maker.join();
    EXPECT_TRUE(bound);
    EXPECT_EQ(7, sum);
}

}  // namespace
