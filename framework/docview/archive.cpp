/*
 * Moves raw bytes through the archive's file handle, refusing a read while storing and a write
 * while loading.
 */
#include "framework/docview/archive.h"

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    DWORD read = 0;
    if (!IsLoading() || !::ReadFile(m_hFile, lpBuf, nMax, &read, nullptr))
        return 0;
    return read;
}

BOOL CArchive::Write(const void* lpBuf, UINT nCount) {
    DWORD written = 0;
    if (!IsStoring() || !::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        return FALSE;
    // A short write counts as failure.
    return written == nCount;
}
