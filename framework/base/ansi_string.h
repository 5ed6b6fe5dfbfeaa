// CString: a byte string in the user's ANSI code page. Lengths and positions
// count bytes; the bytes are kept exactly as given.
#pragma once

#include <string>

// Equality and ordering compare bytes exactly, so they are case-sensitive and ignore the code
// page.
class CString {
public:
    CString() = default;
    // A null pointer gives an empty string.
    CString(const char* psz) : m_str(psz ? psz : "") {}
    // A negative length counts as zero. Embedded NUL bytes within the length are kept.
    CString(const char* pch, int nLength) : m_str(pch, nLength > 0 ? nLength : 0) {}
    CString(const std::string& str) : m_str(str) {}
    CString(std::string&& str) : m_str(std::move(str)) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const char* GetString() const { return m_str.c_str(); }
    // Lets a CString go directly to ANSI Win32 parameters; the pointer stays valid only until the
    // string is changed or destroyed.
    operator const char*() const { return m_str.c_str(); }
    // The bytes, for code that works on standard strings.
    const std::string& Str() const { return m_str; }

    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    // A null pointer compares as an empty string, so an empty CString equals nullptr.
    int Compare(const char* psz) const { return m_str.compare(psz ? psz : ""); }

    // left is taken by value, so the copy is appended to and returned.
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }

private:
    std::string m_str;
};
