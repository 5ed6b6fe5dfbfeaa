// Start-up to a drawn, idle main window, as one whole process, in two
// forms that an outside timer runs side by side:
//   startup_bench frame   the program's own start-up: frame with menu,
//                         toolbar and status bar, the form, its initial update
//   startup_bench bare    the same form template as a dialog in a plain
//                         window, drawn
// Each ends once its window is drawn and the message queue is empty.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "framework/frame/frame_wnd.h"
#include "resource.h"
#include "varnelle_app.h"
#include "framework/application/win_app.h"

namespace {

void PumpUntilIdle() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

int RunFrame() {
    // Start-up opens the documents its command line names; this program's
    // mode word is none, so start-up sees the bare command line a plain
    // start gives.
    __argc = 1;
    theApp.m_strSettingsKey = "Varnelle Bench Scratch";
    static char commandLine[] = "";
    if (!PrepareApplication(::GetModuleHandleA(nullptr), commandLine, SW_SHOW) || !theApp.InitInstance())
        return 1;
    PumpUntilIdle();
    theApp.OnIdle(0);  // the bars' first update, as the message loop's idle work
    ::UpdateWindow(theApp.m_pMainWnd->m_hWnd);
    PumpUntilIdle();
    return 0;
}

INT_PTR CALLBACK FormProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

int RunBare() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BareWindow";
    ::RegisterClassA(&wc);
    HWND hWnd = ::CreateWindowExA(0, "BareWindow", "Varnelle", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, wc.hInstance, nullptr);
    HWND hWndForm = ::CreateDialogParamA(wc.hInstance, MAKEINTRESOURCEA(IDD_CONVERTER_FORM), hWnd, FormProc, 0);
    if (!hWnd || !hWndForm)
        return 1;
    ::ShowWindow(hWndForm, SW_SHOW);
    ::ShowWindow(hWnd, SW_SHOW);
    ::UpdateWindow(hWnd);
    PumpUntilIdle();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "frame") == 0)
        return RunFrame();
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0)
        return RunBare();
    return 2;
}
