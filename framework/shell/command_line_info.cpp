/*
 * Turns command-line arguments into a CCommandLineInfo. SplitCommandLine breaks a raw line into
 * arguments. ParseArguments marks each one as a flag or a value and hands it to ParseParam, which
 * sends flags to ParseFlag and values to ParseValue. Flags set the shell command or the embedded
 * and automation switches. Values fill the file name, or, after /pt, the four print-to fields in
 * turn.
 */
#include "framework/shell/command_line_info.h"

#include <shellapi.h>

#include "framework/base/ansi_text.h"

namespace {

bool EqualsIgnoringCase(const std::string& text, const char* name) {
    return ::lstrcmpiA(text.c_str(), name) == 0;
}

// "Register" and "Register" + "PerUser" alike, case ignored.
bool IsNameWithOptionalPerUser(const std::string& text, const char* name) {
    return EqualsIgnoringCase(text, name) ||
           EqualsIgnoringCase(text, (std::string(name) + "PerUser").c_str());
}

}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
    if (bFlag)
        ParseFlag(pszParam);
    else
        ParseValue(pszParam);
}

// The short flags p, pt and dde must match exactly. The registration and OLE flags ignore case, so
// /REGSERVER and /regserverperuser both give AppRegister.
void CCommandLineInfo::ParseFlag(const std::string& name) {
    if (name == "p") {
        m_nShellCommand = FilePrint;
    } else if (name == "pt") {
        m_nShellCommand = FilePrintTo;
        // Restarting the count makes the values after /pt fill file, printer, driver and port from
        // the first one again.
        m_nPrintToValues = 0;
    } else if (name == "dde") {
        m_nShellCommand = FileDde;
    } else if (IsNameWithOptionalPerUser(name, "Register") ||
               IsNameWithOptionalPerUser(name, "Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (IsNameWithOptionalPerUser(name, "Unregister") ||
               IsNameWithOptionalPerUser(name, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (EqualsIgnoringCase(name, "Embedding")) {
        m_bRunEmbedded = TRUE;
    } else if (EqualsIgnoringCase(name, "Automation")) {
        m_bRunAutomated = TRUE;
    }
    // Any other flag is not ours and is passed over.
}

void CCommandLineInfo::ParseValue(const char* pszParam) {
    // After /pt, values go to the four fields in order; a fifth value and any later ones are
    // passed over.
    if (m_nShellCommand == FilePrintTo) {
        CString* values[] = {&m_strFileName, &m_strPrinterName, &m_strDriverName, &m_strPortName};
        if (m_nPrintToValues < 4)
            *values[m_nPrintToValues++] = pszParam;
        return;
    }
    // Only the first plain value becomes the file name. "a.txt b.txt" gives FileOpen with a.txt,
    // and after /p a value keeps FilePrint rather than turning it into FileOpen.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    if (m_nShellCommand == FileNew)
        m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseArguments(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument, or one with no leading slash or dash, is a value. Both "-p" and "/p"
        // reach ParseFlag as "p".
        BOOL bFlag = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        BOOL bLast = i + 1 == arguments.size();
        ParseParam(bFlag ? argument.c_str() + 1 : argument.c_str(), bFlag, bLast);
    }
}

std::vector<std::string> SplitCommandLine(const char* pszCommandLine) {
    // The system's splitter treats the first argument as the program's
    // path; a dummy name in front keeps the rules for the rest.
    std::wstring line = L"x " + WideFromAnsi(pszCommandLine ? pszCommandLine : "");
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> arguments;
    // argv[0] is the dummy name, so starting at 1 returns only the real arguments. A split that
    // fails leaves argv null and gives none.
    for (int i = 1; argv && i < count; ++i)
        arguments.push_back(AnsiFromWide(argv[i]).Str());
    ::LocalFree(argv);
    return arguments;
}
