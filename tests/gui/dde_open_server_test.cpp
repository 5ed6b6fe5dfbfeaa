// The commands the shell sends in its DDE "open" conversation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/shell/dde_open_server.h"

namespace {

// Copies the CStrings into std::strings, so that a whole result compares against a vector with one
// EXPECT_EQ.
std::vector<std::string> Paths(const std::string& commands) {
    std::vector<std::string> paths;
    for (const CString& path : CDdeOpenServer::ParseOpenCommands(commands))
        paths.push_back(path.Str());
    return paths;
}

// The cases show how open commands are matched. The command name matches in any case, and a ']'
// inside the quoted path does not end the command. Other commands are skipped while the order of
// the opens is kept. An unquoted argument gives no path, and empty input gives none.
TEST(DdeOpenServerTest, OpenCommandsGiveTheirPathsInOrder) {
    struct Case {
        const char* commands;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"[open(\"C:\\a.vrnl\")]", {"C:\\a.vrnl"}},
        {"[OPEN(\"C:\\my docs\\b].vrnl\")]", {"C:\\my docs\\b].vrnl"}},
        {"[open(\"C:\\a\")][print(\"C:\\b\")][open(\"C:\\c\")]", {"C:\\a", "C:\\c"}},
        {"[print(\"C:\\b\")]", {}},
        {"[open(C:\\unquoted)]", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        EXPECT_EQ(c.paths, Paths(c.commands));
    }
}

}  // namespace
