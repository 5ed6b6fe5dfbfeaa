// CControlBar: a bar that a frame lays out along one of its edges (toolbar,
// status bar, the dock bars) or that floats in a small window of its own.
#pragma once

#include "framework/base/wnd.h"

class CCmdUI;
class CDockBar;
class CFrameWnd;

// Bar styles of the framework, kept by the bar rather than its window.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_FLYBY = 0x0020;         // prompts in the status bar while the pointer rests
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;  // a floating bar can be resized into rows
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
// The bits of a bar style; the rest of a style given to Create is the window's.
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// How a bar is laid out.
enum class BarLayout { Horizontal, Vertical, Floating };

class CControlBar : public CWnd {
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    // Sets the bar style; the look follows at once.
    void SetBarStyle(DWORD dwStyle);

    // The edges the bar may dock at (CBRS_ALIGN_*); 0 lets it dock nowhere.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // The outer size the bar wants: along an edge (its length is then the
    // frame's, for bars that stretch) or floating at about nWidth pixels.
    virtual SIZE CalcBarSize(BarLayout layout, int nWidth) = 0;
    // Updates the bar's items through the frame's command route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;

    // The frame the bar belongs to, wherever it is docked or floats.
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    CDockBar* m_pDockBar = nullptr;  // the dock bar holding it; null when not docked
    BOOL IsFloating() const;
    // Whether the bar is meant to be seen (the frame itself may be hidden).
    BOOL IsBarShown() const;

protected:
    const MessageMap* GetMessageMap() const override;
    // Called once the bar's window exists: joins the frame's bars.
    void JoinFrame(CWnd* pParentWnd, DWORD dwStyle);
    // The space the gripper and border lines take around the client area.
    RECT NonClientMargins() const;

    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    void OnNcPaint();
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;

private:
    RECT GripperRect() const;  // in window coordinates
};
