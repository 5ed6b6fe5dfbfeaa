#include "varnelle_app.h"

#include <clocale>

#include "frame_content.h"
#include "frame_wnd.h"
#include "varnelle_view.h"

// No name given: the framework takes it from the string table.
CVarnelleApp theApp;

BOOL CVarnelleApp::InitInstance() {
    // The C run time's multibyte functions, which find where characters
    // start, follow the system's ANSI code page.
    std::setlocale(LC_ALL, "");
    // Settings live in the registry under this key; it must be set before
    // the view reads them on construction.
    SetRegistryKey("Varnelle for Zezoroza sketch");

    auto* pFrame = new CFrameWnd;
    FrameContent content;
    content.pfnCreateView = []() -> CView* { return new CVarnelleView; };
    if (!pFrame->Create(nullptr, m_strAppName, WS_OVERLAPPEDWINDOW, CFrameWnd::kDefaultRect,
                        nullptr, &content)) {
        return FALSE;  // the frame and the view have deleted themselves
    }
    m_pMainWnd = pFrame;
    pFrame->UpdateViewAndShow(TRUE);
    return TRUE;
}
