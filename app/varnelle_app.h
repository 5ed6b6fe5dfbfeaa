// CVarnelleApp: the application. Its start-up sets up the common controls,
// OLE, the settings key and the document template, registers the document
// type with the shell and carries out the command line.
#pragma once

#include "framework/application/win_app.h"

class CVarnelleApp : public CWinApp {
public:
    CVarnelleApp() : CWinApp(nullptr) {}

    BOOL InitInstance() override;

    // The key under HKEY_CURRENT_USER\Software that start-up gives
    // SetRegistryKey: every setting of the program, the form's included,
    // lives under it. Tests and benchmarks point it at a scratch key
    // before start-up.
    CString m_strSettingsKey = "Varnelle for Zezoroza sketch";

    void OnAppAbout();

protected:
    const MessageMap* GetMessageMap() const override;
};

extern CVarnelleApp theApp;
