// Paths of document files as the framework keeps and shows them.
#pragma once

#include <windows.h>

#include <string>

#include "framework/base/ansi_string.h"

// The absolute path; the path as given where the system cannot make one.
CString FullPathOf(LPCSTR lpszPathName);
// The file's title as the system shows it (with or without the extension,
// as the user has chosen); the file name where that fails.
CString FileTitleOf(const CString& path);
// The file name without its folder or extension.
std::string BaseNameOf(const std::string& path);
