/*
 * Builds the About box from the IDD_ABOUT dialog template.
 */
#include "about_dlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT) {}
