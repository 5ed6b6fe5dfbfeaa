// Writing a whole file so that it is never left half-written: the bytes go
// into a new file beside it, which takes the file's place only once all of
// them are in.
#pragma once

#include <windows.h>

#include <string>

// 0 when the file at path holds exactly bytes; else the system's error, and
// the file is as it was.
DWORD WriteWholeFile(const std::wstring& path, const std::string& bytes);
