// AfxMessageBox: a message box of the framework, captioned with the
// application's name and owned by its main window.
#pragma once

#include <windows.h>

// Without an icon in nType the box shows the exclamation mark. nIDHelp is
// kept for the help context, which nothing shows.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the program's resources.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
