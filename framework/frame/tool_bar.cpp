/*
 * Wraps the system toolbar control as a dockable bar. LoadToolBar reads the resource's size and id
 * header, recolours and adds the button bitmap, and adds one button per id. CalcBarSize sets each
 * button's wrap flag to fit the layout, then measures the buttons. OnUpdateCmdUI runs each
 * button's update handler through ToolButtonUI, which sends the control its enable and check
 * messages. Mouse moves track the hovered button so its prompt shows in the frame's status bar,
 * and m_hBitmap is owned here and deleted only after the window is gone.
 */
#include "framework/frame/tool_bar.h"

#include <algorithm>

#include "framework/frame/cmd_ui.h"
#include "framework/frame/frame_wnd.h"
#include "framework/frame/prompt_text.h"
#include "framework/base/module_state.h"

namespace {

constexpr WORD kToolBarResourceType = 241;
constexpr int kButtonPadding = 7;  // a button is this much wider and higher than its image

// One button's state as its command's update handler sets it.
class ToolButtonUI : public CCmdUI {
public:
    // The control addresses buttons by command id, so m_nID serves both as the command to update
    // and as the button to change.
    ToolButtonUI(HWND hWndToolBar, UINT nID) : CCmdUI(nID), m_hWnd(hWndToolBar) {}
    void Enable(BOOL bOn) override {
        // Runs on every idle update. The state is read first, so a pass that changes nothing sends
        // only the query and not TB_ENABLEBUTTON.
        const bool enabled = ::SendMessageA(m_hWnd, TB_ISBUTTONENABLED, m_nID, 0) != 0;
        // bOn != FALSE turns any nonzero BOOL, such as 2, into true before it is compared with the
        // control's state.
        if (enabled != (bOn != FALSE))
            ::SendMessageA(m_hWnd, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
    void SetCheck(int nCheck) override {
        ::SendMessageA(m_hWnd, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? TRUE : FALSE, 0));
    }
    // Tool buttons show only images, so text requests from update handlers are dropped.
    void SetText(LPCSTR) override {}

private:
    HWND m_hWnd;
};

}  // namespace

CToolBar::~CToolBar() {
    if (m_hWnd)
        DestroyWindow();  // the control uses the bitmap until it goes
    // m_hBitmap is set only by a successful LoadToolBar.
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

const MessageMap* CToolBar::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        MessageEntry<WM_MOUSEMOVE, &CToolBar::OnMouseMove>(),
        MessageEntry<WM_MOUSELEAVE, &CToolBar::OnMouseLeave>(),
    };
    static const MessageMap map = MakeMessageMap(CControlBar::GetMessageMap(), entries);
    return &map;
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, const RECT&, UINT nID) {
    // The bar's own styles share bits with the control's; the window gets
    // only its window styles and the control styles.
    DWORD windowStyle = (dwStyle & (WS_CHILD | WS_VISIBLE)) | (dwCtrlStyle & 0xFFFF) | CCS_NOPARENTALIGN |
                        CCS_NORESIZE | CCS_NODIVIDER;
    // The bar style CBRS_TOOLTIPS becomes the control's TBSTYLE_TOOLTIPS, so the control makes its
    // own tooltip window.
    if (dwStyle & CBRS_TOOLTIPS)
        windowStyle |= TBSTYLE_TOOLTIPS;
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the control from sizing or placing itself, so the
    // empty rectangle holds until a layout moves it with SetWindowPos.
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, RECT{0, 0, 0, 0}, pParentWnd, nID))
        return FALSE;
    // Must come before any buttons are added, so the control knows the size of the TBBUTTON it
    // will be given.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Commands and notifications go to the frame wherever the bar is docked or floats.
    if (pParentWnd)
        SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(pParentWnd->m_hWnd));
    JoinFrame(pParentWnd, dwStyle);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    // The bitmap at CreateMappedBitmap is loaded from this same module under the same id.
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDResource),
                                      MAKEINTRESOURCEA(kToolBarResourceType));
    HGLOBAL hData = hResource ? ::LoadResource(hInstance, hResource) : nullptr;
    const auto* words = hData ? static_cast<const WORD*>(::LockResource(hData)) : nullptr;
    const DWORD size = hResource ? ::SizeofResource(hInstance, hResource) : 0;
    // The header needs four words and version 1. On failure nothing has changed yet, and any old
    // bitmap and buttons stay.
    if (!words || size < 4 * sizeof(WORD) || words[0] != 1)
        return FALSE;
    const int width = words[1];
    const int height = words[2];
    const int count = words[3];
    // The id list must fit after the header. For a count of 10 that is (4 + 10) * 2 = 28 bytes,
    // and a WORD count cannot overflow the DWORD sum.
    if (size < (4u + static_cast<DWORD>(count)) * sizeof(WORD))
        return FALSE;
    const WORD* ids = words + 4;

    COLORMAP colors[] = {
        {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNTEXT)},
        {RGB(128, 128, 128), ::GetSysColor(COLOR_BTNSHADOW)},
        {RGB(192, 192, 192), ::GetSysColor(COLOR_BTNFACE)},
        {RGB(255, 255, 255), ::GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    // On failure FALSE is returned with the previous bitmap still in place.
    HBITMAP hBitmap = ::CreateMappedBitmap(hInstance, static_cast<INT_PTR>(nIDResource), 0, colors, 4);
    if (!hBitmap)
        return FALSE;
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = hBitmap;

    // The image size is set before TB_ADDBITMAP, so the strip is cut into images of this size.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
    // For a 16 by 15 image the buttons come out 23 by 22.
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(width + kButtonPadding, height + kButtonPadding));
    // Separators have no image in the strip. For ids {100, 0, 101} there are 2 images.
    const int images = static_cast<int>(std::count_if(ids, ids + count, [](WORD id) { return id != 0; }));
    TBADDBITMAP bitmap{nullptr, reinterpret_cast<UINT_PTR>(hBitmap)};
    SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&bitmap));

    // Value-initialised, so separators keep iBitmap 0 and fsState 0.
    std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& button = buttons[static_cast<size_t>(i)];
        button.idCommand = ids[i];
        if (ids[i] == 0) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            // Images are numbered in order over non-separators only. In the example above, 100
            // gets image 0 and 101 gets image 1.
            button.iBitmap = image++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
    }
    // The new buttons are added after any buttons the control already has.
    SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons.data()));
    // The bar's size has changed. m_pDockSite is null until the bar joins a frame.
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const {
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

// Returns 0 both for a separator and for an index the control rejects. Callers treat 0 as having
// no command.
UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON button{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return (button.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

// Entry i sets the wrap flag of the button at index i, and buttons past wraps.size() are left as
// they are. Only changed states are sent, then TB_AUTOSIZE lays the control out again.
void CToolBar::SetWraps(const std::vector<bool>& wraps) {
    for (size_t i = 0; i < wraps.size(); ++i) {
        const UINT id = static_cast<UINT>(i);
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, id, reinterpret_cast<LPARAM>(&button));
        BYTE state = button.fsState;
        state = wraps[i] ? (state | TBSTATE_WRAP) : (state & ~TBSTATE_WRAP);
        if (state != button.fsState) {
            TBBUTTONINFOA info{};
            info.cbSize = sizeof info;
            // TBIF_BYINDEX makes the wParam an index rather than a command id.
            info.dwMask = TBIF_STATE | TBIF_BYINDEX;
            info.fsState = state;
            SendMessage(TB_SETBUTTONINFOA, id, reinterpret_cast<LPARAM>(&info));
        }
    }
    SendMessage(TB_AUTOSIZE);
}

// Item rectangles are in client coordinates, so the largest right and bottom give the used area.
// With no buttons it is {0, 0}.
SIZE CToolBar::ItemsExtent() const {
    SIZE extent{0, 0};
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        RECT rc{};
        SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        extent.cx = std::max<LONG>(extent.cx, rc.right);
        extent.cy = std::max<LONG>(extent.cy, rc.bottom);
    }
    return extent;
}

// Horizontal wraps nothing and gives one row. Vertical wraps every item and gives one column.
// Floating fills rows up to nWidth, which only that layout reads.
SIZE CToolBar::CalcBarSize(BarLayout layout, int nWidth) {
    const size_t count = static_cast<size_t>(GetCount());
    std::vector<bool> wraps(count, layout == BarLayout::Vertical);
    if (layout == BarLayout::Floating) {
        // As many items a row as fit in nWidth, one at the least.
        SetWraps(std::vector<bool>(count, false));
        int rowWidth = 0;
        for (size_t i = 0; i < count; ++i) {
            RECT rc{};
            SendMessage(TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
            const int itemWidth = rc.right - rc.left;
            // For nWidth 60 with items 23 wide, the rows run 23, 46, then 69 > 60, so item 1 wraps
            // and rows hold two. An item wider than nWidth still gets a row alone.
            if (rowWidth > 0 && rowWidth + itemWidth > nWidth && i > 0) {
                wraps[i - 1] = true;
                rowWidth = 0;
            }
            rowWidth += itemWidth;
        }
    }
    SetWraps(wraps);
    SIZE size = ItemsExtent();
    // Adding the bar's non-client margins turns the item area into the window size.
    const RECT margins = NonClientMargins();
    size.cx += margins.left + margins.right;
    size.cy += margins.top + margins.bottom;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const UINT id = GetItemID(i);
        // Separators report id 0 and have no handler to run.
        if (id == 0)
            continue;
        ToolButtonUI button(m_hWnd, id);
        button.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

void CToolBar::ShowPromptOf(int nIndex) {
    // A repeated index returns at once, so moving within one button does not reload its prompt.
    // Bars without CBRS_FLYBY or a dock site show no prompts.
    if (nIndex == m_nPromptIndex || !m_pDockSite || !(m_dwStyle & CBRS_FLYBY))
        return;
    m_nPromptIndex = nIndex;
    // An index of -1 puts back the frame's idle message.
    if (nIndex < 0)
        m_pDockSite->SetIdleMessage();
    else
        m_pDockSite->SetMessageText(LoadStatusPrompt(GetItemID(nIndex)).c_str());
}

LRESULT CToolBar::OnMouseMove(WPARAM, LPARAM lParam) {
    // The short casts keep coordinates left of or above the client area negative, instead of near
    // 65535.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const int hit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
    // TB_HITTEST gives a negative value off the buttons, and separators report id 0; both count as
    // no button.
    ShowPromptOf(hit >= 0 && GetItemID(hit) != 0 ? hit : -1);
    // A leave request ends once WM_MOUSELEAVE arrives, so it is asked for again on each move to
    // keep OnMouseLeave clearing the prompt.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    // The control still gets the move for its own hot-tracking.
    return Default();
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM) {
    ShowPromptOf(-1);
    return Default();
}
