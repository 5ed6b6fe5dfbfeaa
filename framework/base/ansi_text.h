// Text in the user's ANSI code page to and from UTF-16, for the system's
// wide interfaces (paths from the folder dialog, the shell).
#pragma once

#include <string>

#include "framework/base/ansi_string.h"

std::wstring WideFromAnsi(const std::string& text);
// Characters the code page lacks become its default character.
CString AnsiFromWide(const std::wstring& text);
