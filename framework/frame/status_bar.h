// CStatusBar: the bar along the bottom of a frame (the system's status
// control): a message pane that stretches, then fixed panes that show
// their indicator text while their command's update handler enables them.
#pragma once

#include <string>
#include <vector>

#include "framework/base/ansi_string.h"
#include "framework/frame/control_bar.h"
#include "framework/base/framework_ids.h"

constexpr UINT ID_SEPARATOR = 0;  // in an indicator array: the message pane

class CStatusBar : public CControlBar {
public:
    // The control gets a size grip only when the frame has a sizing border.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id: ID_SEPARATOR is the message pane, any other id names
    // the string shown in the pane, as wide as that text. FALSE when a
    // string is missing.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText);
    CString GetPaneText(int nIndex) const;
    // The pane's width in pixels, borders included.
    int GetPaneWidth(int nIndex) const;

    SIZE CalcBarSize(BarLayout layout, int nWidth) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

protected:
    const MessageMap* GetMessageMap() const override;
    void OnSize(UINT nType, int cx, int cy);

private:
    struct Pane {
        UINT id;
        std::string indicator;  // the text shown while enabled
        std::string text;       // the text shown now
        int width;
    };
    template <class Measure>
    int WithBarFont(Measure measure) const;
    int TextWidth(const std::string& text) const;
    void UpdateParts();

    std::vector<Pane> m_panes;
};
