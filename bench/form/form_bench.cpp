// Times the form's load, convert and copy of a 100,000-line page against a
// baseline in the same run: a plain list box filled with the same lines,
// then with the converted lines, and the same text put on the clipboard.
// The baseline gets its lines ready-made; the form reads, converts and
// joins them itself. Each step is timed with the repaint that follows it;
// a page this big is loaded and converted in steps, timed until the last.
// A copy this big goes to the clipboard without the form's edit box; a
// second baseline times a plain edit box of the same style taking the text,
// selecting and copying it, as the form does with a smaller one.
// With VARNELLE_FORM_PAGE=utf8 every line holds Japanese text in UTF-8, so
// that the form shows and copies the page as Unicode (an argument would be
// the application's file to open).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/frame/frame_wnd.h"
#include "resource.h"
#include "varnelle_app.h"
#include "varnelle_view.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRounds = 3;

using Lines = std::vector<std::string>;

void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Handles messages until the whole page or conversion is in the list: one
// this big goes in in steps between them.
void FinishSteps(CVarnelleView* pView) {
    MSG msg;
    while (pView->IsLoadingPage() && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void LoadWhole(CVarnelleView* pView, const std::string& path) {
    LoadSourceFile(pView, CString(path));
    FinishSteps(pView);
}

// Best of kRounds, in milliseconds, of step followed by painting hWnd.
double Time(HWND hWnd, const std::function<void()>& step) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        step();
        ::UpdateWindow(hWnd);
        auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
        Pump();
    }
    return best;
}

std::string SourceLine(int i, bool utf8) {
    const char* word = utf8 ? "\xE6\xB8\xA9\xE5\xBA\xA6" : "page";  // 温度
    return "  <li class=\"item\">Item " + std::to_string(i) + ": C:\\path with 50% of the \"" + word + "\" text</li>";
}

std::string StringStyle(const std::string& line) {
    std::string escaped;
    for (char c : line) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return "\thtml += \"" + escaped + "\\n\";";
}

void Fill(HWND hList, const Lines& lines, bool selectAll) {
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    ::SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(hList, LB_INITSTORAGE, lines.size(), lines.size() * 128);
    for (const std::string& line : lines)
        ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    if (selectAll)
        ::SendMessageA(hList, LB_SETSEL, TRUE, -1);
    ::SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hList, nullptr, TRUE);
}

void PutOnClipboard(HWND hOwner, const std::string& text) {
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(hData), text.c_str(), text.size() + 1);
    ::GlobalUnlock(hData);
    ::OpenClipboard(hOwner);
    ::EmptyClipboard();
    ::SetClipboardData(CF_TEXT, hData);
    ::CloseClipboard();
}

void Report(const char* step, double form, double baseline) {
    std::printf("%-8s form %9.1f ms   baseline %9.1f ms   ratio %5.2f\n", step, form, baseline,
                form / baseline);
}

}  // namespace

int main() {
    const char* pageKind = std::getenv("VARNELLE_FORM_PAGE");
    const bool utf8 = pageKind && std::strcmp(pageKind, "utf8") == 0;
    static char commandLine[] = "";
    PrepareApplication(::GetModuleHandleA(nullptr), commandLine, SW_SHOWNORMAL);

    Lines source, converted;
    std::string page, exported;
    for (int i = 0; i < kLines; ++i) {
        source.push_back(SourceLine(i, utf8));
        converted.push_back(StringStyle(source.back()));
        page += source.back() + "\r\n";
        exported += converted.back() + "\n";
    }
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "varnelle_form_bench.htm";
    std::ofstream(path, std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
    std::printf("page: %d lines, %zu bytes; best of %d rounds\n", kLines, page.size(), kRounds);

    theApp.m_strSettingsKey = "Varnelle Bench Scratch";
    if (!theApp.InitInstance())
        return 1;
    Pump();
    auto* pFrame = static_cast<CFrameWnd*>(theApp.m_pMainWnd);
    auto* pView = static_cast<CVarnelleView*>(pFrame->GetActiveView());
    HWND hFrame = pFrame->m_hWnd;
    auto click = [&](int id) {
        ::SendMessageA(pView->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(pView->m_hWnd, id)));
    };

    // The baseline's list box: same size and style as the form's, in a window of its own.
    RECT rcList{};
    ::GetWindowRect(pView->m_listLines.m_hWnd, &rcList);
    HWND hBase = ::CreateWindowExA(0, "STATIC", "baseline", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   rcList.right - rcList.left + 40, rcList.bottom - rcList.top + 60,
                                   nullptr, nullptr, nullptr, nullptr);
    HWND hList = ::CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                   static_cast<DWORD>(::GetWindowLongPtrA(pView->m_listLines.m_hWnd, GWL_STYLE)),
                                   0, 0, rcList.right - rcList.left, rcList.bottom - rcList.top,
                                   hBase, nullptr, nullptr, nullptr);
    ::SendMessageA(hList, WM_SETFONT, ::SendMessageA(pView->m_listLines.m_hWnd, WM_GETFONT, 0, 0), FALSE);
    RECT rcEdit{};
    ::GetWindowRect(pView->m_editClipText.m_hWnd, &rcEdit);
    HWND hEdit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                   static_cast<DWORD>(::GetWindowLongPtrA(pView->m_editClipText.m_hWnd, GWL_STYLE)),
                                   0, rcList.bottom - rcList.top, rcEdit.right - rcEdit.left,
                                   rcEdit.bottom - rcEdit.top, hBase, nullptr, nullptr, nullptr);
    ::SendMessageA(hEdit, WM_SETFONT, ::SendMessageA(pView->m_editClipText.m_hWnd, WM_GETFONT, 0, 0), FALSE);
    Pump();

    double form[3], base[3], baseEdit;
    form[0] = Time(hFrame, [&] { LoadWhole(pView, path); });
    base[0] = Time(hBase, [&] { Fill(hList, source, false); });
    // Convert is timed from a freshly loaded page each round.
    {
        double best = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            LoadWhole(pView, path);
            Pump();
            auto start = std::chrono::steady_clock::now();
            click(IDC_CONVERT);
            FinishSteps(pView);
            ::UpdateWindow(hFrame);
            best = std::min(best, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start).count());
            Pump();
        }
        form[1] = best;
    }
    base[1] = Time(hBase, [&] { Fill(hList, converted, true); });
    form[2] = Time(hFrame, [&] { click(IDC_COPY); });
    base[2] = Time(hBase, [&] { PutOnClipboard(hBase, exported); });
    baseEdit = Time(hBase, [&] {
        ::SetWindowTextA(hEdit, exported.c_str());
        ::SendMessageA(hEdit, EM_SETSEL, 0, static_cast<LPARAM>(exported.size()));
        ::SendMessageA(hEdit, WM_COPY, 0, 0);
    });

    bool exact = pView->m_listLines.Entries() == converted;
    Report("load", form[0], base[0]);
    Report("convert", form[1], base[1]);
    Report("copy", form[2], base[2]);
    Report("copy", form[2], baseEdit);
    std::printf("         (second baseline: a plain edit box takes, selects and copies the text)\n");
    Report("total", form[0] + form[1] + form[2], base[0] + base[1] + base[2]);
    std::printf("form's converted lines as expected: %s\n", exact ? "yes" : "NO");

    ::DestroyWindow(hBase);
    ::DestroyWindow(hFrame);
    ::DeleteFileA(path.c_str());
    return exact ? 0 : 1;
}
