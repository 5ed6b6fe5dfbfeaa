#include "varnelle_app.h"

#include <commctrl.h>

#include "framework/shell/command_line_info.h"
#include "framework/base/framework_ids.h"
#include "main_frame.h"
#include "framework/base/message_box.h"
#include "framework/controls/dialog.h"
#include "framework/shell/ole_init.h"
#include "resource.h"
#include "framework/docview/single_doc_template.h"
#include "varnelle_doc.h"
#include "varnelle_view.h"

namespace {

// The About box: icon, name and version, rights, OK.
class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUT) {}
    ~CAboutDlg() override {}

protected:
    // Nothing of its own: OK is the dialog's.
    const MessageMap* GetMessageMap() const override { return CDialog::GetMessageMap(); }
};

}  // namespace

// No name given: the framework takes it from the string table.
CVarnelleApp theApp;

const MessageMap* CVarnelleApp::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        CommandEntry<&CVarnelleApp::OnAppAbout>(ID_APP_ABOUT),
        CommandEntry<&CWinApp::OnFileNew>(ID_FILE_NEW),
        CommandEntry<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
    };
    static const MessageMap map = MakeMessageMap(CWinApp::GetMessageMap(), entries);
    return &map;
}

BOOL CVarnelleApp::InitInstance() {
    INITCOMMONCONTROLSEX initControls{};
    initControls.dwSize = sizeof initControls;
    initControls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&initControls);

    CWinApp::InitInstance();

    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, static_cast<UINT>(-1));
        return FALSE;
    }
    AfxEnableControlContainer();

    // Set before anything reads settings: the recent files just below and
    // the form when the command line creates it.
    SetRegistryKey(m_strSettingsKey);
    LoadStdProfileSettings(4);

    auto* pDocTemplate = new CSingleDocTemplate(IDR_FRAME, &CVarnelleDoc::kRuntimeClass,
                                                &CMainFrame::kRuntimeClass,
                                                &CVarnelleView::kRuntimeClass);
    if (!pDocTemplate)
        return FALSE;
    AddDocTemplate(pDocTemplate);

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles(TRUE);
    return TRUE;
}

void CVarnelleApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
