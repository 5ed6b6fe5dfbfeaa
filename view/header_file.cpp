/*
 * Writes the pieces into a new temporary file made in the target's own folder, flushes it, then
 * moves it over the target with replace. The target therefore holds either its old bytes or all
 * the new ones. On any failure the temporary file is deleted and the system's error is returned.
 */
#include "header_file.h"

#include <algorithm>

namespace {

// A path with no slash gives "." (the current folder); otherwise the folder keeps its trailing
// slash.
std::wstring FolderOf(const std::wstring& path) {
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

DWORD WriteAll(HANDLE hFile, const std::vector<std::string>& pieces) {
    constexpr size_t kMostAtOnce = 16 * 1024 * 1024;
    for (const std::string& bytes : pieces) {
        for (size_t at = 0; at < bytes.size();) {
            // WriteFile takes a DWORD count, so a piece is written at most 16 MiB at a time, and a
            // short write goes on from where it stopped.
            const DWORD size = static_cast<DWORD>(std::min(kMostAtOnce, bytes.size() - at));
            DWORD written = 0;
            if (!::WriteFile(hFile, bytes.data() + at, size, &written, nullptr))
                return ::GetLastError();
            at += written;
        }
    }
    return ::FlushFileBuffers(hFile) ? 0 : ::GetLastError();
}

}  // namespace

DWORD WriteWholeFile(const std::wstring& path, const std::vector<std::string>& pieces) {
    wchar_t tempPath[MAX_PATH];
    if (!::GetTempFileNameW(FolderOf(path).c_str(), L"vrn", 0, tempPath))
        return ::GetLastError();
    HANDLE hFile = ::CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = hFile == INVALID_HANDLE_VALUE ? ::GetLastError() : WriteAll(hFile, pieces);
    if (hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(hFile);
    if (!error && !::MoveFileExW(tempPath, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ::GetLastError();
    if (error)
        ::DeleteFileW(tempPath);
    return error;
}
