#include "cli_process.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace varnelle::test {

namespace {

std::string g_program;
std::string g_fixtures;
std::string g_cliFixtures;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

int ExitCodeOf(int status) {
#ifdef _WIN32
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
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

std::string CliCommand(const std::vector<std::string>& arguments) {
    std::string command = Quoted(g_program);
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    return command;
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input, const std::string& work,
              const std::string& outputTo) {
    const std::string inPath = work + "/stdin.txt";
    const std::string outPath = outputTo.empty() ? work + "/stdout.txt" : outputTo;
    const std::string errPath = work + "/stderr.txt";
    std::ofstream(inPath, std::ios::binary) << input;
    std::string command = CliCommand(arguments) + " <" + Quoted(inPath) + " >" + Quoted(outPath) + " 2>" +
                          Quoted(errPath);
#ifdef _WIN32
    // cmd /c drops the first and the last quote of a line that holds more.
    command = Quoted(command);
#endif
    const int status = std::system(command.c_str());
    return {ExitCodeOf(status), outputTo.empty() ? ReadFileBytes(outPath) : "", ReadFileBytes(errPath)};
}

std::string MessageText(std::string text) {
#ifdef _WIN32
    std::string::size_type at = 0;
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

std::string ArrayBytes(const std::string& fragment) {
    std::string bytes;
    for (std::size_t at = fragment.find("0x"); at != std::string::npos; at = fragment.find("0x", at + 4)) {
        bytes += static_cast<char>(std::stoi(fragment.substr(at + 2, 2), nullptr, 16));
    }
    return bytes;
}

}  // namespace varnelle::test
