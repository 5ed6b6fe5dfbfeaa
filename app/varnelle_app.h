// CVarnelleApp: the application. It sets the locale and the settings key,
// then brings up the frame with the converter form.
#pragma once

#include "win_app.h"

class CVarnelleApp : public CWinApp {
public:
    CVarnelleApp() = default;

    BOOL InitInstance() override;

protected:
    const MessageMap* GetMessageMap() const override;
    void OnFileOpen();
};

extern CVarnelleApp theApp;
