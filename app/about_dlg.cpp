#include "about_dlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT) {}

const MessageMap* CAboutDlg::GetMessageMap() const {
    return CDialog::GetMessageMap();
}
