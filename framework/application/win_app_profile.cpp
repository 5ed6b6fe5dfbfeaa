// CWinApp's settings in the registry, under the program's own key.
#include "framework/application/win_app.h"

#include <string>

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
}

// Example: registry key "MyKey" and application "Editor" give "Software\MyKey\Editor".
std::string CWinApp::ProfileKeyPath() const {
    return "Software\\" + m_strRegistryKey.Str() + "\\" + m_strAppName.Str();
}

HKEY CWinApp::OpenSectionKey(LPCSTR lpszSection) {
    // Without SetRegistryKey there is no profile, so callers fall back to their defaults or fail.
    if (m_strRegistryKey.IsEmpty() || !lpszSection)
        return nullptr;
    std::string path = ProfileKeyPath() + "\\" + lpszSection;
    HKEY hKey = nullptr;
    // RegCreateKeyExA creates any missing keys on the path, so even a read creates the section
    // key; each caller closes the handle.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    CString result(lpszDefault);
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return result;
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer and asks only for the type and the byte size, which
    // includes a stored terminator.
    if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        std::string value(size, '\0');
        // The second query fills the buffer and sets size to the bytes actually written.
        if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type,
                               reinterpret_cast<BYTE*>(value.data()), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            value.resize(size);
            // Cutting at the first NUL drops the stored terminator and anything after it.
            value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
            result = CString(std::move(value));
        }
    }
    ::RegCloseKey(hKey);
    return result;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    // The default is converted to UINT, so -1 reads back as 4294967295.
    UINT result = static_cast<UINT>(nDefault);
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return result;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // A value of another type or size keeps the default.
    if (::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof value)
        result = value;
    ::RegCloseKey(hKey);
    return result;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    // A null value is stored as an empty string.
    std::string value = lpszValue ? lpszValue : "";
    // The byte count includes the terminating NUL, as REG_SZ data carries it.
    LONG status = ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    HKEY hKey = OpenSectionKey(lpszSection);
    if (!hKey)
        return FALSE;
    // A negative value is stored as its 32-bit pattern, so -1 reads back through GetProfileInt as
    // 4294967295.
    DWORD value = static_cast<DWORD>(nValue);
    LONG status = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::DeleteProfileSection(LPCSTR lpszSection) {
    if (m_strRegistryKey.IsEmpty() || !lpszSection)
        return FALSE;
    std::string path = ProfileKeyPath() + "\\" + lpszSection;
    LONG status = ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    if (status == ERROR_SUCCESS)
        status = ::RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
    // A section that does not exist counts as deleted.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
