// The two halves of a command's prompt string: the status bar text, one
// line feed, then the tooltip text.
#pragma once

#include <windows.h>

#include <string>

// The whole of a string: LoadResourceString.
#include "framework/base/resource_string.h"

// The status bar half of string nID; empty when there is no such string.
std::string LoadStatusPrompt(UINT nID);
// The tooltip half; empty when the string has no line feed or is missing.
std::string LoadToolTipText(UINT nID);
