// Loads one huge page into the real form, as a start-up with it remembered
// would (the question over 16 MB answered yes), and reports how long the
// load takes with the window answering in between, the process's peak
// memory, and how much memory a Copy of the converted page takes beyond
// what the process held before it. One page a run, so that each peak is
// its own, named in VARNELLE_HUGE_PAGE (the program itself takes the
// command line as a document to open):
//
//   VARNELLE_HUGE_PAGE=linefeeds   1 MB of line feeds (a million empty lines)
//   VARNELLE_HUGE_PAGE=short       20 MB of short lines
//   VARNELLE_HUGE_PAGE=oneline     a 200 MB page of one line
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/frame/frame_wnd.h"
#include "message_pump.h"
#include "peak_watch.h"
#include "resource.h"
#include "varnelle_app.h"
#include "varnelle_view.h"

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

std::string MakePage(const std::string& kind) {
    if (kind == "linefeeds")
        return std::string(kMegabyte, '\n');
    if (kind == "oneline")
        return std::string(200 * kMegabyte, 'x');
    std::string page;
    page.reserve(20 * kMegabyte);
    for (int i = 0; page.size() < 20 * kMegabyte; ++i)
        page += "<li>" + std::to_string(i % 1000) + "</li>\n";
    return page;
}

PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / kMegabyte; }

}  // namespace

int main() {
    const char* named = std::getenv("VARNELLE_HUGE_PAGE");
    const std::string kind = named ? named : "linefeeds";
    static char commandLine[] = "";
    PrepareApplication(::GetModuleHandleA(nullptr), commandLine, SW_SHOWNORMAL);

    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "varnelle_huge_page_bench.htm";
    size_t pageSize = 0;
    {
        const std::string page = MakePage(kind);
        pageSize = page.size();
        std::ofstream(path, std::ios::binary).write(page.data(), static_cast<std::streamsize>(page.size()));
    }
    if (!theApp.InitInstance())
        return 1;
    auto* pFrame = static_cast<CFrameWnd*>(theApp.m_pMainWnd);
    auto* pView = static_cast<CVarnelleView*>(pFrame->GetActiveView());
    PumpUntil([] { MSG msg; return !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); });
    ::UpdateWindow(pFrame->m_hWnd);

    const size_t before = Memory().PagefileUsage;
    auto start = std::chrono::steady_clock::now();
    pView->StartPageLoad(path, pageSize);
    const Longest longest = PumpUntil([&] { return !pView->IsLoadingPage(); });
    ::UpdateWindow(pFrame->m_hWnd);
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const PROCESS_MEMORY_COUNTERS loaded = Memory();
    std::printf("%-9s page %7.1f MB, %d entries: load %8.0f ms (longest message %4.0f ms, 0x%04X), "
                "memory %6.1f MB before, %6.1f MB after, peak %6.1f MB\n",
                kind.c_str(), Megabytes(pageSize), pView->m_listLines.GetCount(), loadMs, longest.ms, longest.message,
                Megabytes(before), Megabytes(loaded.PagefileUsage), Megabytes(loaded.PeakPagefileUsage));

    start = std::chrono::steady_clock::now();
    ::SendMessageA(pView->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(pView->m_hWnd, IDC_CONVERT)));
    const Longest longestConverting = PumpUntil([&] { return !pView->IsLoadingPage(); });
    ::UpdateWindow(pFrame->m_hWnd);
    const double convertMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-9s convert %8.0f ms (longest message %4.0f ms, 0x%04X), peak %6.1f MB\n", kind.c_str(),
                convertMs, longestConverting.ms, longestConverting.message, Megabytes(Memory().PeakPagefileUsage));
    size_t text = 0;
    for (const std::string& line : pView->m_listLines.Entries())
        text += line.size() + 1;
    const size_t beforeCopy = Memory().PagefileUsage;
    PeakWatch watch;
    start = std::chrono::steady_clock::now();
    ::SendMessageA(pView->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(pView->m_hWnd, IDC_COPY)));
    const double copyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const size_t copyPeak = std::max<size_t>(watch.Stop(), Memory().PagefileUsage);
    std::printf("%-9s copy of %.1f MB: %6.0f ms, memory %6.1f MB more at most (%.2f times the text)\n",
                kind.c_str(), Megabytes(text), copyMs, Megabytes(copyPeak - beforeCopy),
                static_cast<double>(copyPeak - beforeCopy) / static_cast<double>(text));

    ::DestroyWindow(pFrame->m_hWnd);
    ::DeleteFileA(path.c_str());
    return 0;
}
