// CDdeOpenServer: the shell's DDE "open" conversation with the main frame.
// The shell starts it by broadcasting WM_DDE_INITIATE for the program's
// name and the topic "system", then sends [open("path")].
//
// It is written on the raw DDE window messages rather than the DDE
// management library: the conversation has three messages and one command,
// the frame already is the window the shell talks to, and the library
// would add an instance, callbacks and string handles around the same
// atoms and memory objects.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/base/ansi_string.h"

class CDdeOpenServer {
public:
    CDdeOpenServer() = default;
    CDdeOpenServer(const CDdeOpenServer&) = delete;
    CDdeOpenServer& operator=(const CDdeOpenServer&) = delete;
    ~CDdeOpenServer();

    // From here on conversations for lpszAppName and the topic "system"
    // are answered; atoms compare without regard to case.
    void Enable(LPCSTR lpszAppName);
    BOOL IsEnabled() const { return m_atomApp != 0; }

    // Start-up has finished and the program will run: from here on
    // conversations are answered and opens taken. A start-up that fails
    // ends the program, and an open it had taken would be lost.
    void AcceptOpens() { m_bAccepting = TRUE; }
    BOOL IsAccepting() const { return IsEnabled() && m_bAccepting; }

    // Handles a DDE message sent or posted to hWndServer; FALSE for any
    // other message. The paths of an execute are acknowledged and wait
    // for OpenNextWaiting; when too many wait, the execute is answered busy.
    BOOL OnMessage(HWND hWndServer, UINT message, WPARAM wParam, LPARAM lParam);

    // Opens the path that has waited longest as the document; TRUE while
    // more wait. Called from the main message loop's idle work, so that an
    // open, and any message box it shows, never runs inside another modal
    // loop: requests that come in meanwhile wait their turn.
    BOOL OpenNextWaiting();

    // The paths of the open commands in a command string: [open("path")]...
    static std::vector<CString> ParseOpenCommands(const std::string& commands);

private:
    void OnInitiate(HWND hWndServer, HWND hWndClient, LPARAM lParam);
    void OnExecute(HWND hWndServer, HWND hWndClient, LPARAM lParam);
    // The DDEACK status for a request to open the paths: taken, busy, or
    // refused.
    UINT_PTR TakePaths(const std::vector<CString>& paths);
    // Already being opened or waiting: a request for it again is covered.
    BOOL IsOpeningOrWaiting(const CString& fullPath) const;

    ATOM m_atomApp = 0;
    ATOM m_atomTopic = 0;
    BOOL m_bAccepting = FALSE;
    std::deque<CString> m_waiting;
    CString m_opening;
};
