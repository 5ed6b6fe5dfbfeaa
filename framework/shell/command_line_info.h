// CCommandLineInfo: what the program's command line asks for, filled one
// argument at a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/base/ansi_string.h"

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,      // nothing given: a new untitled document
        FileOpen,     // a path: open it as the document
        FilePrint,    // /p path
        FilePrintTo,  // /pt path printer driver port
        FileDde,      // /dde: the shell's DDE request follows
        AppRegister,  // /Register, /Regserver
        AppUnregister,  // /Unregister, /Unregserver
    };

    virtual ~CCommandLineInfo() = default;

    // One argument, without its leading "/" or "-" when bFlag is set.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    // Every argument after the program's own name, in order.
    void ParseArguments(const std::vector<std::string>& arguments);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;

private:
    void ParseFlag(const std::string& name);
    void ParseValue(const char* pszParam);

    // How many of the values after /pt have been taken.
    int m_nPrintToValues = 0;
};

// Splits a command line into arguments by the run-time library's rules
// (quotes group, backslashes escape quotes only before them).
std::vector<std::string> SplitCommandLine(const char* pszCommandLine);
