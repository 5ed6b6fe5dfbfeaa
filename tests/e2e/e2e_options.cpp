/*
 * Parses the end-to-end test options from the process's own wide command line into one file-level
 * E2eOptions, which Get returns by reference, so Parse must run and succeed before Get's paths
 * mean anything. WindowsPathOf and ToAnsi turn Unix paths and wide text into the forms the program
 * sees under Wine.
 */
#include "e2e_options.h"

#include <windows.h>
#include <shellapi.h>

namespace {

E2eOptions g_options;

// Only an exact "--name=" prefix matches, so "--outputs=/tmp/o" yields "/tmp/o", while "--outputs"
// without "=" is ignored.
bool TakeOption(const std::wstring& arg, const wchar_t* name, std::wstring* value) {
  const std::wstring prefix = std::wstring(L"--") + name + L"=";
  if (arg.compare(0, prefix.size(), prefix) != 0) return false;
  *value = arg.substr(prefix.size());
  return true;
}

}  // namespace

bool E2eOptions::Parse(std::wstring* error) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) {
    *error = L"cannot read the command line";
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    // Arguments matching no option, such as gtest's flags still present in the raw command line,
    // are skipped, and a repeated option keeps its last value.
    TakeOption(arg, L"varnelle", &g_options.varnelle) ||
        TakeOption(arg, L"fixtures", &g_options.fixtures) ||
        TakeOption(arg, L"screenshots", &g_options.screenshots) ||
        TakeOption(arg, L"xdotool", &g_options.xdotool) ||
        TakeOption(arg, L"import", &g_options.import) ||
        TakeOption(arg, L"converter", &g_options.converter) ||
        TakeOption(arg, L"outputs", &g_options.outputs);
  }
  LocalFree(argv);
  // An option given with an empty value, as "--import=", counts as missing.
  if (g_options.varnelle.empty() || g_options.fixtures.empty() ||
      g_options.screenshots.empty() || g_options.xdotool.empty() ||
      g_options.import.empty() || g_options.converter.empty() || g_options.outputs.empty()) {
    *error = L"usage: e2e_tests --varnelle=EXE --fixtures=DIR --screenshots=DIR "
             L"--xdotool=PATH --import=PATH --converter=EXE --outputs=DIR";
    return false;
  }
  return true;
}

const E2eOptions& E2eOptions::Get() { return g_options; }

std::wstring WindowsPathOf(const std::wstring& unixPath) {
  // A path given with its drive letter already is a Windows one, as for a
  // program unpacked into the prefix's own C: drive.
  if (unixPath.size() >= 2 && unixPath[1] == L':') return unixPath;
  std::wstring path = L"Z:" + unixPath;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

std::string ToAnsi(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, only counts bytes: "レディ" gives 6 in code page 932, and the
  // second call fills them in.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, &result[0], bytes, nullptr, nullptr);
  return result;
}
