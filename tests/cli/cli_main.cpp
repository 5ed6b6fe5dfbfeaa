// The command-line converter's tests: cli_tests --program=EXE --fixtures=DIR --cli-fixtures=DIR
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli_process.h"

namespace {

// Returns true and sets value when argument starts with "--name="; the value is the rest and may
// be empty, e.g. "--program=/bin/x" with name "program" gives "/bin/x".
bool TakeOption(const std::string& argument, const std::string& name, std::string& value) {
    const std::string prefix = "--" + name + "=";
    if (argument.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    value = argument.substr(prefix.size());
#ifdef _WIN32
    // CTest hands the Windows build Unix paths; Wine shows the root as Z:.
    if (!value.empty() && value[0] == '/') {
        // "/tmp/f" becomes "Z:\tmp\f".
        value = "Z:" + value;
        for (char& c : value) {
            c = c == '/' ? '\\' : c;
        }
    }
#endif
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // InitGoogleTest runs first because it takes its own --gtest_ flags out of argv, leaving only
    // the options read below.
    testing::InitGoogleTest(&argc, argv);
    std::string program;
    std::string fixtures;
    std::string cliFixtures;
    for (int i = 1; i < argc; ++i) {
        // The || chain stops at the first option that matches; arguments that match none are
        // ignored.
        TakeOption(argv[i], "program", program) || TakeOption(argv[i], "fixtures", fixtures) ||
            TakeOption(argv[i], "cli-fixtures", cliFixtures);
    }
    // An option given with an empty value counts as missing.
    if (program.empty() || fixtures.empty() || cliFixtures.empty()) {
        std::fprintf(stderr, "usage: cli_tests --program=EXE --fixtures=DIR --cli-fixtures=DIR\n");
        return 2;
    }
    varnelle::test::SetCliPaths(program, fixtures);
    varnelle::test::SetCliFixturesFolder(cliFixtures);
    return RUN_ALL_TESTS();
}
