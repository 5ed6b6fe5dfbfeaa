// CToolBar: a bar of buttons (the system's toolbar control) loaded from a
// toolbar resource and its bitmap, with tooltips and status prompts taken
// from the buttons' command strings.
#pragma once

#include <vector>

#include "framework/frame/control_bar.h"
#include "framework/base/framework_ids.h"

class CToolBar : public CControlBar {
public:
    ~CToolBar() override;

    // dwCtrlStyle: the control's own styles (TBSTYLE_FLAT); dwStyle: window
    // and bar styles (CBRS_*). The bar joins the frame pParentWnd.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  const RECT& rcBorders = RECT{0, 0, 0, 0}, UINT nID = AFX_IDW_TOOLBAR);

    // Buttons from the toolbar resource nIDResource (type 241: version 1,
    // image width, image height, item count, then the items' command ids,
    // 0 for a separator) with images from bitmap nIDResource, whose black,
    // dark grey, light grey and white become the system's button colours.
    // Each button is 7 pixels wider and higher than its image. FALSE when
    // either resource is missing or malformed.
    BOOL LoadToolBar(UINT nIDResource);

    int GetCount() const;
    UINT GetItemID(int nIndex) const;

    SIZE CalcBarSize(BarLayout layout, int nWidth) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

protected:
    const MessageMap* GetMessageMap() const override;
    // The button under the pointer shows its prompt in the status bar.
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

private:
    void SetWraps(const std::vector<bool>& wraps);
    SIZE ItemsExtent() const;
    void ShowPromptOf(int nIndex);

    HBITMAP m_hBitmap = nullptr;
    int m_nPromptIndex = -1;  // the button whose prompt shows; -1 none
};
