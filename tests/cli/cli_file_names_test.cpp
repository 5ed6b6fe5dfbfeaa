// A file name reaches its own file on every system. On Windows the command
// line comes as UTF-16: through the ANSI code page a name it cannot hold
// (é in code page 932) would become a look-alike (e), which names another
// file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

std::filesystem::path PathOfUtf8(const std::string& path) {
    return std::filesystem::u8path(path);
}

void WriteUtf8Named(const std::string& path, const std::string& bytes) {
    std::ofstream(PathOfUtf8(path), std::ios::binary) << bytes;
}

std::string ReadUtf8Named(const std::string& path) {
    std::ifstream file(PathOfUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Statement(const std::string& line) {
    return "\thtml += \"" + line + "\\n\";\n";
}

TEST(VarnelleConvert, ReadsAndWritesFilesUnderTheirOwnNames) {
    const TempFolder folder;
    const std::string base = folder.Path() + "/";
    WriteUtf8Named(base + "e.html", "<p>plain</p>\n");
    WriteUtf8Named(base + "e.h", "the plain output");
    // é, ページ and an emoji, which UTF-16 holds as two units
    for (const std::string name : {"\xC3\xA9", "\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(name);
        const std::string page = base + name + ".html";
        const std::string output = base + name + ".h";
        WriteUtf8Named(page, "<p>" + name + "</p>\n");

        const CliRun toStandardOutput = RunCliUtf8({page}, folder.Path());
        EXPECT_EQ(toStandardOutput.exitCode, 0) << toStandardOutput.err;
        EXPECT_EQ(toStandardOutput.out, Statement("<p>" + name + "</p>"));

        const CliRun toFile = RunCliUtf8({"--output", output, page}, folder.Path());
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(ReadUtf8Named(output), Statement("<p>" + name + "</p>"));
        EXPECT_EQ(ReadUtf8Named(base + "e.h"), "the plain output");

        const std::string missing = base + name + "-missing.html";
        // Standard error in a file, as here, is in the ANSI code page on
        // Windows, where a character it lacks is a '?', never a look-alike.
        const CliRun notThere = RunCliUtf8({missing}, folder.Path());
        EXPECT_EQ(notThere.exitCode, 1);
        EXPECT_EQ(MessageText(notThere.err),
                  "varnelle-convert: " + AnsiText(missing) + ": no such file or folder\n");
    }
}

#ifdef _WIN32
std::wstring WideText(const std::string& text, UINT codePage) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

// The text of a console: its rows one after another, so that a line the
// console wrapped reads whole.
std::wstring ConsoleText(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(console, &info))
        return L"";
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0}, &read);
    text.resize(read);
    return text;
}

struct ConsoleRun {
    DWORD exitCode;
    std::wstring text;  // what the console shows
};

// Runs the program with the arguments, standard output and error on a
// console of its own.
ConsoleRun RunOnConsole(const std::wstring& arguments) {
    FreeConsole();
    if (!AllocConsole())
        return {~0u, L"no console"};
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = console;
    startup.hStdError = console;
    std::wstring command = L"\"" + WideText(ProgramPath(), CP_ACP) + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    ConsoleRun run{~0u, L""};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 20000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        run.text = ConsoleText(console);
    }
    CloseHandle(console);
    FreeConsole();
    return run;
}

// On a console every name shows as it is, whatever the ANSI code page holds.
TEST(VarnelleConvert, NamesAFileOnTheConsoleAsItIs) {
    const TempFolder folder;
    const std::wstring missing = WideText(folder.Path(), CP_ACP) + L"\\\u00E9-\u30DA\u30FC\u30B8.html";
    const ConsoleRun run = RunOnConsole(L"\"" + missing + L"\"");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.text.find(L"varnelle-convert: " + missing + L": no such file or folder"), std::wstring::npos);
}

// A lone surrogate has no UTF-8 form: taken with a stand-in, the name could
// be another file's.
TEST(VarnelleConvert, RefusesAnArgumentThatIsNoUnicodeText) {
    const ConsoleRun run = RunOnConsole(std::wstring(L"page") + wchar_t(0xD800) + L".html");
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_NE(run.text.find(L"varnelle-convert: argument 1 is not valid Unicode text"), std::wstring::npos);
}
#endif

}  // namespace
}  // namespace varnelle::test
