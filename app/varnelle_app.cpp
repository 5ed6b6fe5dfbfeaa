#include "varnelle_app.h"

#include <clocale>

#include "file_dialog.h"
#include "frame_content.h"
#include "framework_ids.h"
#include "main_frame.h"
#include "resource.h"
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

    CFrameWnd* pFrame = CMainFrame::CreateObject();
    FrameContent content;
    content.pfnCreateView = []() -> CView* { return new CVarnelleView; };
    if (!pFrame->LoadFrame(IDR_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &content))
        return FALSE;  // the frame and the view have deleted themselves
    m_pMainWnd = pFrame;
    pFrame->UpdateViewAndShow(TRUE);
    return TRUE;
}

const MessageMap* CVarnelleApp::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        CommandEntry<&CVarnelleApp::OnFileOpen>(ID_FILE_OPEN),
    };
    static const MessageMap map = MakeMessageMap(CWinApp::GetMessageMap(), entries);
    return &map;
}

void CVarnelleApp::OnFileOpen() {
    // Until documents come, the choice only shows the dialog works.
    CFileDialog dialog(TRUE);
    dialog.DoModal();
}
