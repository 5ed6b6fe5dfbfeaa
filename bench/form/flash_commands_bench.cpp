// One command of the form's context menu on a big page, as a user runs it
// in the real form: how long it takes with the window answering in between
// (the longest message it handled), and how much memory it takes beyond
// what the process held before, against the size of what it made. One
// command and one size a run, so that each peak is its own:
//
//   VARNELLE_FLASH_COMMAND=progmem|gzip|bundle|none   none: only the load
//   VARNELLE_FLASH_MB=1|10                            the page's size
//
// The page is UTF-8 text, so the PROGMEM copy also goes to the clipboard as
// Unicode; the bundle's folder holds the page, a style sheet and a script.
#include <windows.h>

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

std::string MakePage(size_t size) {
    std::string page;
    page.reserve(size);
    for (int i = 0; page.size() < size; ++i)
        page += "<tr><td class=\"n\">" + std::to_string(i) +
                "</td><td>\xE6\xB8\xA9\xE5\xBA\xA6 \"%\" C:\\data</td></tr>\n";
    page.resize(size);
    return page;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / kMegabyte; }

size_t ClipboardTextSize(HWND hWnd) {
    size_t size = 0;
    if (::OpenClipboard(hWnd)) {
        if (HANDLE hData = ::GetClipboardData(CF_TEXT))
            size = ::GlobalSize(hData) - 1;
        ::CloseClipboard();
    }
    return size;
}

}  // namespace

int main() {
    const char* named = std::getenv("VARNELLE_FLASH_COMMAND");
    const std::string command = named ? named : "progmem";
    const char* megabytes = std::getenv("VARNELLE_FLASH_MB");
    const size_t pageSize = (megabytes ? std::strtoul(megabytes, nullptr, 10) : 1) * kMegabyte;
    static char commandLine[] = "";
    PrepareApplication(::GetModuleHandleA(nullptr), commandLine, SW_SHOWNORMAL);

    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "varnelle_flash_bench";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string page = folder + "\\index.html";
    WriteFile(page, MakePage(pageSize));
    WriteFile(folder + "\\site.css", "body { font: 14px sans-serif; }\n");
    WriteFile(folder + "\\app.js", "fetch('/t').then(r => r.text()).then(t => document.title = t);\n");
    const std::string header = std::string(temp) + "varnelle_flash_bench.h";

    if (!theApp.InitInstance())
        return 1;
    auto* pFrame = static_cast<CFrameWnd*>(theApp.m_pMainWnd);
    auto* pView = static_cast<CVarnelleView*>(pFrame->GetActiveView());
    pView->StartPageLoad(page, pageSize);
    PumpUntil([&] { return !pView->IsLoadingPage(); });
    PumpUntil([] { MSG msg; return !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); });

    const size_t before = PrivateBytes();
    PeakWatch watch;
    const auto start = std::chrono::steady_clock::now();
    if (command == "progmem")
        ::SendMessageA(pFrame->m_hWnd, WM_COMMAND, ID_COPY_PROGMEM, 0);
    else if (command == "gzip")
        ::SendMessageA(pFrame->m_hWnd, WM_COMMAND, ID_COPY_GZIP, 0);
    else if (command == "bundle")
        pView->FlashMenu().BundleFolder(folder, std::wstring(header.begin(), header.end()));
    const double longest = PumpUntil([&] { return !pView->IsMakingFlashOutput(); }).ms;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const size_t peak = watch.Stop();

    size_t made = 0;
    if (command == "bundle") {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ::GetFileAttributesExA(header.c_str(), GetFileExInfoStandard, &data);
        made = data.nFileSizeLow;
    } else if (command != "none") {
        made = ClipboardTextSize(pView->m_hWnd);
    }
    std::printf("%-7s %4.1f MB page: %6.0f ms (longest message %3.0f ms), made %6.2f MB, "
                "memory %6.1f MB more at most (%.2f times what it made)\n",
                command.c_str(), Megabytes(pageSize), ms, longest, Megabytes(made), Megabytes(peak - before),
                made ? static_cast<double>(peak - before) / static_cast<double>(made) : 0.0);

    ::DestroyWindow(pFrame->m_hWnd);
    ::DeleteFileA(header.c_str());
    return 0;
}
