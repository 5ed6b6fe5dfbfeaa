// CArchive: the stream a document is stored to or loaded from; it wraps an
// open file for the length of one save or load.
#pragma once

#include <windows.h>

class CArchive {
public:
    enum Mode { load, store };

    CArchive(HANDLE hFile, Mode nMode) : m_hFile(hFile), m_nMode(nMode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_nMode == load; }
    BOOL IsStoring() const { return m_nMode == store; }

    // The bytes read; fewer than asked at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    // FALSE when not every byte could be written.
    BOOL Write(const void* lpBuf, UINT nCount);

private:
    HANDLE m_hFile;
    Mode m_nMode;
};
