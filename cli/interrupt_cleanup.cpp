#include "interrupt_cleanup.h"

#include <atomic>
#include <cstring>
#include <filesystem>

#include "file_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace varnelle::cli {

namespace {

// Read by the handler, which may run at any moment and, on Windows, on a
// thread of its own: a pointer swapped in whole, to a copy of the path that
// is never freed, as the handler may still be reading an old one.
using PathChar = std::filesystem::path::value_type;
std::atomic<PathChar*> armedPath{nullptr};

void RemoveArmedPath() {
    if (const PathChar* path = armedPath.load()) {
#ifdef _WIN32
        // The file was opened allowing this; it goes when the process ends.
        DeleteFileW(path);
#else
        unlink(path);
#endif
    }
}

#ifdef _WIN32

// Returning FALSE lets the system's own handling end the process.
BOOL WINAPI OnConsoleEvent(DWORD) {
    RemoveArmedPath();
    return FALSE;
}

void InstallHandlers() {
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

#else

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Ends the process by the same signal, so that its parent sees why.
void OnSignal(int signalNumber) {
    RemoveArmedPath();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void InstallHandlers() {
    for (const int signalNumber : kSignals) {
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // A signal ignored when the run started (nohup) stays ignored.
        struct sigaction before = {};
        if (sigaction(signalNumber, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

#endif

}  // namespace

void RemoveOnInterrupt(const std::filesystem::path& path) {
    [[maybe_unused]] static const bool installed = (InstallHandlers(), true);
    PathChar* copy = nullptr;
    if (!path.empty()) {
        const std::filesystem::path::string_type native = OpenablePath(path).native();
        copy = new PathChar[native.size() + 1];
        std::memcpy(copy, native.c_str(), (native.size() + 1) * sizeof(PathChar));
    }
    armedPath.store(copy);
}

}  // namespace varnelle::cli
