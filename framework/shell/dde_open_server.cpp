#include "framework/shell/dde_open_server.h"

#include <dde.h>
#include <ddeml.h>

#include <algorithm>

#include "framework/base/ansi_text.h"
#include "framework/base/file_path.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"
#include "framework/base/wnd.h"

namespace {

// Paths that may wait to be opened. More than the shell sends for one
// multiple selection (it asks before opening more than 15 files); a flood
// from another program is answered busy instead of piling up.
const size_t kMaxWaitingOpens = 32;

// The command text of an execute message: ANSI or UTF-16 as the two
// windows are, turned into ANSI.
std::string CommandText(HGLOBAL hCommands, bool bUnicode) {
    const void* data = ::GlobalLock(hCommands);
    if (!data)
        return std::string();
    std::string text;
    if (bUnicode) {
        text = AnsiFromWide(static_cast<const wchar_t*>(data)).Str();
    } else {
        text = static_cast<const char*>(data);
    }
    ::GlobalUnlock(hCommands);
    return text;
}

// Opens the path as the document, with the main window brought back from
// the taskbar, as a double click in the shell expects.
void OpenFromShell(const CString& path) {
    CWinThread* pApp = AfxGetThread();
    if (!pApp)
        return;
    if (pApp->m_pMainWnd && ::IsIconic(pApp->m_pMainWnd->m_hWnd))
        pApp->m_pMainWnd->ShowWindow(SW_RESTORE);
    pApp->OpenDocumentFile(path);
}

}  // namespace

CDdeOpenServer::~CDdeOpenServer() {
    if (m_atomApp)
        ::GlobalDeleteAtom(m_atomApp);
    if (m_atomTopic)
        ::GlobalDeleteAtom(m_atomTopic);
}

void CDdeOpenServer::Enable(LPCSTR lpszAppName) {
    if (m_atomApp)
        return;
    m_atomApp = ::GlobalAddAtomA(lpszAppName);
    m_atomTopic = ::GlobalAddAtomA("system");
}

BOOL CDdeOpenServer::OnMessage(HWND hWndServer, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hWndClient = reinterpret_cast<HWND>(wParam);
    switch (message) {
    case WM_DDE_INITIATE:
        OnInitiate(hWndServer, hWndClient, lParam);
        return TRUE;
    case WM_DDE_EXECUTE:
        OnExecute(hWndServer, hWndClient, lParam);
        return TRUE;
    case WM_DDE_TERMINATE:
        ::PostMessageA(hWndClient, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hWndServer), 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void CDdeOpenServer::OnInitiate(HWND hWndServer, HWND hWndClient, LPARAM lParam) {
    if (!IsAccepting())
        return;
    // The initiate message carries its two atoms unpacked; a zero atom
    // stands for any application or any topic.
    ATOM app = LOWORD(lParam);
    ATOM topic = HIWORD(lParam);
    if ((app != 0 && app != m_atomApp) || (topic != 0 && topic != m_atomTopic))
        return;
    // The client deletes the atoms of the answer, so they get a reference
    // of their own.
    char name[256];
    ::GlobalGetAtomNameA(m_atomApp, name, sizeof name);
    ATOM answerApp = ::GlobalAddAtomA(name);
    ATOM answerTopic = ::GlobalAddAtomA("system");
    ::SendMessageA(hWndClient, WM_DDE_ACK, reinterpret_cast<WPARAM>(hWndServer),
                   MAKELPARAM(answerApp, answerTopic));
}

void CDdeOpenServer::OnExecute(HWND hWndServer, HWND hWndClient, LPARAM lParam) {
    // The execute message carries its memory object as lParam itself; the
    // acknowledgement hands the same object back. It is posted before any
    // file is opened, so the client never waits on a message box.
    auto hCommands = reinterpret_cast<HGLOBAL>(lParam);
    bool bUnicode = ::IsWindowUnicode(hWndServer) && ::IsWindowUnicode(hWndClient);
    UINT_PTR status = TakePaths(ParseOpenCommands(CommandText(hCommands, bUnicode)));
    LPARAM answer = ::PackDDElParam(WM_DDE_ACK, status, reinterpret_cast<UINT_PTR>(hCommands));
    if (!::PostMessageA(hWndClient, WM_DDE_ACK, reinterpret_cast<WPARAM>(hWndServer), answer))
        ::FreeDDElParam(WM_DDE_ACK, answer);
}

UINT_PTR CDdeOpenServer::TakePaths(const std::vector<CString>& paths) {
    if (!IsAccepting() || paths.empty())
        return 0;
    std::vector<CString> fresh;
    for (const CString& path : paths) {
        CString fullPath = FullPathOf(path);
        bool bListed = std::any_of(fresh.begin(), fresh.end(), [&](const CString& other) {
            return ::lstrcmpiA(other, fullPath) == 0;
        });
        if (!bListed && !IsOpeningOrWaiting(fullPath))
            fresh.push_back(fullPath);
    }
    // All of an execute or none of it, so that its answer is true.
    if (m_waiting.size() + fresh.size() > kMaxWaitingOpens)
        return DDE_FBUSY;
    m_waiting.insert(m_waiting.end(), fresh.begin(), fresh.end());
    return DDE_FACK;
}

BOOL CDdeOpenServer::IsOpeningOrWaiting(const CString& fullPath) const {
    auto same = [&](const CString& other) { return ::lstrcmpiA(other, fullPath) == 0; };
    return same(m_opening) || std::any_of(m_waiting.begin(), m_waiting.end(), same);
}

BOOL CDdeOpenServer::OpenNextWaiting() {
    // An open in progress finishes first, whatever loop calls this meanwhile.
    if (!m_opening.IsEmpty() || m_waiting.empty())
        return FALSE;
    m_opening = m_waiting.front();
    m_waiting.pop_front();
    OpenFromShell(m_opening);
    m_opening.Empty();
    return !m_waiting.empty();
}

std::vector<CString> CDdeOpenServer::ParseOpenCommands(const std::string& commands) {
    std::vector<CString> paths;
    std::string::size_type at = 0;
    while ((at = commands.find('[', at)) != std::string::npos) {
        std::string::size_type end = commands.find(']', at);
        // A quoted path may hold a bracket: the command ends after its quotes.
        std::string::size_type open = commands.find('(', at);
        if (open != std::string::npos && (end == std::string::npos || open < end)) {
            std::string opcode = commands.substr(at + 1, open - at - 1);
            std::string::size_type quote = commands.find('"', open);
            std::string::size_type closeQuote =
                quote == std::string::npos ? quote : commands.find('"', quote + 1);
            if (::lstrcmpiA(opcode.c_str(), "open") == 0 && closeQuote != std::string::npos) {
                paths.emplace_back(commands.substr(quote + 1, closeQuote - quote - 1));
                end = commands.find(']', closeQuote);
            }
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return paths;
}
