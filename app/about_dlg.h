// CAboutDlg: the About box: icon, name and version, rights, OK.
#pragma once

#include "framework/controls/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
