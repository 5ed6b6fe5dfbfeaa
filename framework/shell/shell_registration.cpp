/*
 * Writes a document type's shell keys under a chosen root. Register builds rows of key and default
 * value from the type and the program path and writes each one through SetValue. It then claims
 * the extension when GetDefaultValue shows it free or already pointing at this type. CommandPath
 * quotes the program path for the commands, and ModuleShortPath gives a short module path that
 * callers can pass in.
 */
#include "framework/shell/shell_registration.h"

#include <string>

BOOL CShellRegistration::Register(const ShellFileType& type, const CString& programPath) {
    const std::string id = type.fileTypeId.Str();
    const CString name = type.fileTypeName.IsEmpty() ? type.fileTypeId : type.fileTypeName;
    const std::string path = CommandPath(programPath).Str();

    // For C:\App\app.exe this gives C:\App\app.exe /pt "%1" "%2" "%3" "%4", the four values that
    // CCommandLineInfo takes after /pt.
    std::string printTo = path + " /pt";
    for (const char* placeholder : {"%1", "%2", "%3", "%4"})
        printTo += std::string(" \"") + placeholder + "\"";

    struct Row {
        std::string key;
        std::string value;
    };
    const Row rows[] = {
        {id, name.Str()},
        {id + "\\DefaultIcon", path + ",1"},
        {id + "\\shell\\open\\command", path + " \"%1\""},
        {id + "\\shell\\print\\command", path + " /p \"%1\""},
        {id + "\\shell\\printto\\command", printTo},
    };
    // Rows are written in array order, so a failure part-way leaves the earlier keys written and
    // the later ones absent.
    for (const Row& row : rows) {
        if (!SetValue(row.key.c_str(), nullptr, row.value.c_str()))
            return FALSE;
    }

    if (type.extension.IsEmpty())
        return TRUE;
    // The extension is taken only when nobody else has claimed it.
    const char* extension = type.extension;
    CString current = GetDefaultValue(extension);
    // An extension whose default value already names this id is written again. One naming another
    // type is left alone, and that still counts as success.
    if (!current.IsEmpty() && current != type.fileTypeId)
        return TRUE;
    if (!SetValue(extension, nullptr, id.c_str()))
        return FALSE;
    // An empty NullFile value under ShellNew lets the shell's New menu make an empty file with
    // this extension.
    SetValue((std::string(extension) + "\\ShellNew").c_str(), "NullFile", "");
    return TRUE;
}

CString CShellRegistration::CommandPath(const CString& programPath) {
    // A path without a space comes back unchanged. C:\Program Files\a.exe becomes "C:\Program
    // Files\a.exe".
    if (programPath.Str().find(' ') == std::string::npos)
        return programPath;
    return CString("\"" + programPath.Str() + "\"");
}

CString CShellRegistration::ModuleShortPath(HMODULE hModule) {
    char longPath[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(hModule, longPath, MAX_PATH);
    // A length of zero is a failure, and a length of MAX_PATH means the path was cut off; either
    // gives an empty string.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    char shortPath[MAX_PATH] = {};
    DWORD shortLength = ::GetShortPathNameA(longPath, shortPath, MAX_PATH);
    // Where no short form can be had, the long path read above is returned.
    if (shortLength == 0 || shortLength >= MAX_PATH)
        return CString(longPath, static_cast<int>(length));
    return CString(shortPath, static_cast<int>(shortLength));
}

BOOL CShellRegistration::SetValue(LPCSTR lpszKey, LPCSTR lpszValueName, LPCSTR lpszValue) {
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(m_hKeyRoot, lpszKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG status = ::RegSetValueExA(hKey, lpszValueName, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(lpszValue),
                                   static_cast<DWORD>(std::string(lpszValue).size() + 1));
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

CString CShellRegistration::GetDefaultValue(LPCSTR lpszKey) {
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    if (::RegQueryValueA(m_hKeyRoot, lpszKey, value, &size) != ERROR_SUCCESS)
        return CString();
    return CString(value);
}
