// The word the status bar gives after Convert and Copy when the statements
// rebuild a page bigger than an Arduino Uno rebuilds in their style, with
// the converter's figures.
#pragma once

#include <vector>

#include "framework/base/ansi_string.h"
#include "source_reader.h"

// The warning for the selected statements of style mode; empty when the
// page they rebuild fits, or for a style without a figure.
CString UnoWarning(const varnelle::LineList& statements, const std::vector<bool>& selected, int mode);
