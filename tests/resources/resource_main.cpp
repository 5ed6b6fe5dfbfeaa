// Reads the resources of the built program: resource_tests --varnelle=EXE
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "varnelle_module.h"

namespace {

// CTest under Wine passes the build's Unix path; Wine shows the Unix root
// as drive Z:. A Windows path is taken as it is.
std::wstring WindowsPath(std::wstring path) {
    if (path.empty() || path[0] != L'/') return path;
    path.insert(0, L"Z:");
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::wstring ProgramArgument() {
    const std::wstring prefix = L"--varnelle=";
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::wstring path;
    for (int i = 1; argv && i < argc; ++i)
        if (std::wstring(argv[i]).compare(0, prefix.size(), prefix) == 0) path = argv[i] + prefix.size();
    ::LocalFree(argv);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::wstring path = WindowsPath(ProgramArgument());
    if (path.empty()) {
        std::fprintf(stderr, "usage: resource_tests --varnelle=EXE\n");
        return 2;
    }
    if (!resources::LoadVarnelle(path)) {
        std::fprintf(stderr, "resource_tests: cannot load %ls (error %lu)\n", path.c_str(), ::GetLastError());
        return 2;
    }
    return RUN_ALL_TESTS();
}
