// Writing a whole file so that it is never left half-written: the bytes go
// into a new file beside it, which takes the file's place only once all of
// them are in.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// 0 when the file at path holds exactly the pieces, one after the other;
// else the system's error, and the file is as it was.
DWORD WriteWholeFile(const std::wstring& path, const std::vector<std::string>& pieces);
