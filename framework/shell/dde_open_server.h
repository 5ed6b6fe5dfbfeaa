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

    // Handles a DDE message sent or posted to hWndServer; FALSE for any
    // other message. Each path of an open command goes to the application.
    BOOL OnMessage(HWND hWndServer, UINT message, WPARAM wParam, LPARAM lParam);

    // The paths of the open commands in a command string: [open("path")]...
    static std::vector<CString> ParseOpenCommands(const std::string& commands);

private:
    void OnInitiate(HWND hWndServer, HWND hWndClient, LPARAM lParam);
    void OnExecute(HWND hWndServer, HWND hWndClient, LPARAM lParam);

    ATOM m_atomApp = 0;
    ATOM m_atomTopic = 0;
};
