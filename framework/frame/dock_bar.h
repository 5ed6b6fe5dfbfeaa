// CDockBar: the strip along one edge of a frame that holds the bars docked
// there, one after another. Empty, it takes no room.
#pragma once

#include <vector>

#include "framework/frame/control_bar.h"

class CDockBar : public CWnd {
public:
    explicit CDockBar(DWORD dwAlign) : m_dwAlign(dwAlign) {}

    BOOL Create(CFrameWnd* pFrame, UINT nID);
    DWORD GetAlignment() const { return m_dwAlign; }
    bool IsHorizontal() const { return (m_dwAlign & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

    // Takes pBar in, from wherever it was, at the end of the row.
    void AddBar(CControlBar* pBar);
    void RemoveBar(CControlBar* pBar);

    // How deep the strip is for bars laid along nLength pixels: the deepest
    // shown bar, or 0.
    int CalcThickness(int nLength);
    // Places the shown bars one after another from the strip's start.
    void LayoutBars();

protected:
    const MessageMap* GetMessageMap() const override;
    // Dock bars live on the heap and go with their window.
    void PostNcDestroy() override { delete this; }
    void OnSize(UINT nType, int cx, int cy);

private:
    DWORD m_dwAlign;
    std::vector<CControlBar*> m_bars;
};
