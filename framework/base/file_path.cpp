/*
 * Turns document paths into the forms the framework keeps and shows, falling back to plain string
 * work wherever the system call fails.
 */
#include "framework/base/file_path.h"

#include <commdlg.h>

#include <string>

CString FullPathOf(LPCSTR lpszPathName) {
    char full[MAX_PATH] = {};
    DWORD length = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, nullptr);
    // Zero means failure, and a length of MAX_PATH or more is the size the full path would need,
    // so it did not fit.
    if (length == 0 || length >= MAX_PATH)
        return CString(lpszPathName);
    return CString(full, static_cast<int>(length));
}

CString FileTitleOf(const CString& path) {
    char title[MAX_PATH] = {};
    if (::GetFileTitleA(path, title, MAX_PATH) == 0)
        return CString(title);
    // No separator gives npos, and npos + 1 wraps to 0, so the whole path is taken as the name.
    const std::string& text = path.Str();
    return CString(text.substr(text.find_last_of("\\/") + 1));
}

std::string BaseNameOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    // Only the last dot counts, so "a.tar.gz" gives "a.tar".
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}
