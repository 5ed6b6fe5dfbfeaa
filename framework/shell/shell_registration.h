// CShellRegistration: registers a document type with the shell: its file
// type key with icon and open, print and printto commands, and its
// extension when no other type claims it.
#pragma once

#include <windows.h>

#include "framework/base/ansi_string.h"

struct ShellFileType {
    CString fileTypeId;    // the file type key, "Program.Document"
    CString fileTypeName;  // its display name; the id when empty
    CString extension;     // with its dot, ".ext"
};

class CShellRegistration {
public:
    // Keys are written under hKeyRoot: the classes root for the program,
    // a scratch key for tests.
    explicit CShellRegistration(HKEY hKeyRoot = HKEY_CLASSES_ROOT) : m_hKeyRoot(hKeyRoot) {}
    virtual ~CShellRegistration() = default;

    // Writes the keys in their fixed order and stops silently at the first
    // write that fails; the extension's ShellNew value may fail alone.
    // TRUE when every key up to the extension's was written.
    BOOL Register(const ShellFileType& type, const CString& programPath);

    // The program's path as shell commands name it: quoted when it holds a
    // space, as an unquoted path with a space would let the shell run
    // another program ("C:\Program.exe" for "C:\Program Files\...").
    static CString CommandPath(const CString& programPath);
    // The module's path in its short form, or the long one where the system
    // has no short form.
    static CString ModuleShortPath(HMODULE hModule);

protected:
    // Sets a string value, creating the key; lpszValueName null is the
    // key's default value.
    virtual BOOL SetValue(LPCSTR lpszKey, LPCSTR lpszValueName, LPCSTR lpszValue);
    // The key's default value; empty when it has none.
    virtual CString GetDefaultValue(LPCSTR lpszKey);

private:
    HKEY m_hKeyRoot;
};
