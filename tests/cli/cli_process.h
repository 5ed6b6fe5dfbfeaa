#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnelle::test {

// What one run of varnelle-convert gave.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Where the program and the fixtures are, from the test program's command line.
void SetCliPaths(const std::string& program, const std::string& fixtures);
const std::string& FixturesFolder();
const std::string& ProgramPath();
// The converter's own fixtures (tests/cli/fixtures).
void SetCliFixturesFolder(const std::string& folder);
const std::string& CliFixturesFolder();

// Runs the real program as its own process with these arguments (none
// holding a double quote), the given bytes on standard input, and standard
// output and error caught in files of work; outputTo names a file (or
// device) for standard output instead.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input, const std::string& work,
              const std::string& outputTo = "");

// The same with the arguments in UTF-8 on every system: on Windows the
// program gets them as UTF-16, so that names the ANSI code page cannot hold
// come through.
CliRun RunCliUtf8(const std::vector<std::string>& arguments, const std::string& work);

// Text from this UTF-8 source as the system's narrow text holds it: on
// Windows in the ANSI code page, with '?' for a character it lacks.
std::string AnsiText(const std::string& utf8);

// The command line that runs the program with these arguments, for a shell
// of the system.
std::string CliCommand(const std::vector<std::string>& arguments);

// Text the program writes for people (messages, help, version) with LF
// line ends; on Windows such text has CR LF, as console text does there.
std::string MessageText(std::string text);

std::string ReadFileBytes(const std::string& path);

// Bytes that do not compress, the same for the same seed on every system.
std::string NoiseBytes(std::size_t size, std::uint32_t seed);

// The bytes of a --gzip fragment's array, read back from its text.
std::string ArrayBytes(const std::string& fragment);

}  // namespace varnelle::test
