/*
 * Builds shell command lines that run the converter under test and collects what each run gives.
 * main sets the program and fixture paths once, before any test runs, into file-level strings that
 * CliCommand and the accessors read. RunCli and RunCliUtf8 both go through RunCliIn, which writes
 * the input to stdin.txt in the work folder, redirects the streams to files there, runs the line
 * with RunCommandLine and reads the files back. The remaining helpers shape bytes for comparison:
 * message line ends, ANSI text, noise bytes and gzip array bytes.
 */
#include "cli_process.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace varnelle::test {

namespace {

// Empty until main calls SetCliPaths; CliCommand reads g_program for every run.
std::string g_program;
std::string g_fixtures;
std::string g_cliFixtures;

// Nothing inside is escaped, so the text must hold no double quote.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Runs a shell command line whose text is in the code page given (on
// Windows; elsewhere it is bytes) and returns the program's exit status.
int RunCommandLine(std::string command, [[maybe_unused]] unsigned codePage) {
#ifdef _WIN32
    // cmd /c drops the first and the last quote of a line that holds more.
    command = Quoted(command);
    // Each input byte yields at most one UTF-16 unit, so a buffer of the byte count is enough; it
    // is then cut to the count the call returns.
    std::wstring wide(command.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
        codePage, 0, command.data(), static_cast<int>(command.size()), wide.data(), static_cast<int>(wide.size()))));
    return _wsystem(wide.c_str());
#else
    // std::system returns a wait status; a program ended by a signal gives -1 here instead of an
    // exit code.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

#ifdef _WIN32
constexpr unsigned kAnsiCodePage = CP_ACP;
constexpr unsigned kUtf8 = CP_UTF8;
#else
// Outside Windows the code page is never read, so its value does not matter.
constexpr unsigned kAnsiCodePage = 0;
constexpr unsigned kUtf8 = 0;
#endif

CliRun RunCliIn(unsigned codePage, const std::vector<std::string>& arguments, const std::string& input,
                const std::string& work, const std::string& outputTo) {
    const std::string inPath = work + "/stdin.txt";
    // When outputTo is given, standard output goes there and the CliRun's out stays empty.
    const std::string outPath = outputTo.empty() ? work + "/stdout.txt" : outputTo;
    const std::string errPath = work + "/stderr.txt";
    // The temporary stream closes at the end of this statement, before the command runs; empty
    // input still makes an empty file for the < redirect.
    std::ofstream(inPath, std::ios::binary) << input;
    const std::string command =
        CliCommand(arguments) + " <" + Quoted(inPath) + " >" + Quoted(outPath) + " 2>" + Quoted(errPath);
    const int exitCode = RunCommandLine(command, codePage);
    return {exitCode, outputTo.empty() ? ReadFileBytes(outPath) : "", ReadFileBytes(errPath)};
}

}  // namespace

void SetCliPaths(const std::string& program, const std::string& fixtures) {
    g_program = program;
    g_fixtures = fixtures;
}

const std::string& FixturesFolder() {
    return g_fixtures;
}

const std::string& ProgramPath() {
    return g_program;
}

void SetCliFixturesFolder(const std::string& folder) {
    g_cliFixtures = folder;
}

const std::string& CliFixturesFolder() {
    return g_cliFixtures;
}

// E.g. {"--style", "char"} gives "EXE" "--style" "char", each word in double quotes.
std::string CliCommand(const std::vector<std::string>& arguments) {
    std::string command = Quoted(g_program);
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    return command;
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input, const std::string& work,
              const std::string& outputTo) {
    return RunCliIn(kAnsiCodePage, arguments, input, work, outputTo);
}

CliRun RunCliUtf8(const std::vector<std::string>& arguments, const std::string& work) {
    return RunCliIn(kUtf8, arguments, "", work, "");
}

std::string AnsiText(const std::string& utf8) {
#ifdef _WIN32
    std::wstring wide(utf8.size(), L'\0');
    // Each UTF-8 byte gives at most one UTF-16 unit; the ANSI buffer below allows two bytes per
    // unit for double-byte code pages.
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string ansi(wide.size() * 2, '\0');
    // WC_NO_BEST_FIT_CHARS stops look-alike substitutes, so a character the code page lacks
    // becomes the default '?'.
    ansi.resize(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                    ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr));
    return ansi;
#else
    return utf8;
#endif
}

std::string MessageText(std::string text) {
#ifdef _WIN32
    std::string::size_type at = 0;
    // Erasing only the CR leaves at on the LF, so the next search starts past it; a lone CR is
    // kept.
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        text.erase(at, 1);
    }
#endif
    return text;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string NoiseBytes(std::size_t size, std::uint32_t seed) {
    std::string noise(size, '\0');
    for (char& byte : noise) {
        // A linear congruential step modulo 2^32 through unsigned wraparound, so the bytes are the
        // same on every system; the top byte is taken because the low bits of such a generator
        // repeat quickly.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 24);
    }
    return noise;
}

std::string ArrayBytes(const std::string& fragment) {
    std::string bytes;
    // Each "0x" is followed by two hex digits that give one byte, and the next search starts four
    // characters on, past them; "0x12, 0x34" gives the two bytes 0x12 and 0x34.
    for (std::size_t at = fragment.find("0x"); at != std::string::npos; at = fragment.find("0x", at + 4)) {
        bytes += static_cast<char>(std::stoi(fragment.substr(at + 2, 2), nullptr, 16));
    }
    return bytes;
}

}  // namespace varnelle::test
