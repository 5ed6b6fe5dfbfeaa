// Texts from the message table of the program's resources: each names its
// inserts (%1, %2, ...), which the system fills in.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "framework/base/ansi_string.h"

// Message nID with %1, %2, ... replaced by the arguments in order; empty
// when there is no such message.
CString FormatResourceMessage(DWORD nID, std::initializer_list<LPCSTR> arguments = {});
