#pragma once

#include <cstddef>
#include <string>

namespace varnelle::cli {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The input file as messages name it: its path, or "standard input" for "-".
std::string InputName(const std::string& input);

// Each tells standard error, under the program's name, and returns the
// exit status that goes with it.
int ReportFileError(const std::string& path, const std::string& reason);
int ReportOtherLine(const std::string& path, std::size_t lineNumber);
int ReportNoStatement(const std::string& path);
int ReportUsageError(const std::string& problem);
// A warning only: the run still succeeds.
void ReportTooBigForUno(const std::string& path, const std::string& style, std::size_t limit);
// A word that does not fail the run: something left out that it goes on
// without, or what --verbose tells.
void ReportWarning(const std::string& path, const std::string& what);

// The help text and the version, on standard output.
int PrintHelp();
int PrintVersion();

}  // namespace varnelle::cli
