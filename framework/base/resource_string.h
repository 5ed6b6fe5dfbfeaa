// Strings from the string table of the program's resources.
#pragma once

#include <windows.h>

#include <string>

#include "framework/base/ansi_string.h"

// Empty when there is no such string.
CString LoadResourceString(UINT nID);
// The same into *pText; false when there is no such string.
bool LoadResourceString(UINT nID, std::string* pText);
// The string with each "%1" replaced by lpszArgument.
CString FormatResourceString(UINT nID, LPCSTR lpszArgument);
