// The command line: split as the run-time library splits it, then read
// into what the program is asked to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/shell/command_line_info.h"

namespace {

using Shell = CCommandLineInfo::ShellCommand;

// Flattens the fields of CCommandLineInfo into plain values, so that each case can state every
// field and be compared one member at a time.
struct Parsed {
    Shell command;
    std::string file;
    std::string printer;
    std::string driver;
    std::string port;
    bool embedded;
    bool automated;
};

// Splits the line first and gives the resulting arguments to ParseArguments. The two flags are
// nonzero integers on the info, so they are turned into bools with != 0.
Parsed Parse(const char* commandLine) {
    CCommandLineInfo info;
    info.ParseArguments(SplitCommandLine(commandLine));
    return Parsed{info.m_nShellCommand,   info.m_strFileName.Str(), info.m_strPrinterName.Str(),
                  info.m_strDriverName.Str(), info.m_strPortName.Str(), info.m_bRunEmbedded != 0,
                  info.m_bRunAutomated != 0};
}

// Each case names all seven fields, so it also checks that a form fills nothing beyond its own
// fields. For example, "/Unregister /Embedding" keeps AppUnregister and only sets embedded. "/pt"
// takes the next four arguments in order as file, printer, driver and port. The register forms
// match whatever their case, and either '/' or '-' can start them.
TEST(CommandLineTest, EachFormGivesItsCommand) {
    struct Case {
        const char* line;
        Parsed expected;
    };
    const Case cases[] = {
        {"", {Shell::FileNew, "", "", "", "", false, false}},
        {"C:\\docs\\a.vrnl", {Shell::FileOpen, "C:\\docs\\a.vrnl", "", "", "", false, false}},
        {"\"C:\\my docs\\a b.vrnl\"", {Shell::FileOpen, "C:\\my docs\\a b.vrnl", "", "", "", false, false}},
        {"/p \"C:\\a.vrnl\"", {Shell::FilePrint, "C:\\a.vrnl", "", "", "", false, false}},
        {"-p C:\\a.vrnl", {Shell::FilePrint, "C:\\a.vrnl", "", "", "", false, false}},
        {"/pt \"C:\\a.vrnl\" \"Printer 1\" drv LPT1:",
         {Shell::FilePrintTo, "C:\\a.vrnl", "Printer 1", "drv", "LPT1:", false, false}},
        {"/dde", {Shell::FileDde, "", "", "", "", false, false}},
        {"/Register", {Shell::AppRegister, "", "", "", "", false, false}},
        {"/REGSERVER", {Shell::AppRegister, "", "", "", "", false, false}},
        {"-registerperuser", {Shell::AppRegister, "", "", "", "", false, false}},
        {"/RegserverPerUser", {Shell::AppRegister, "", "", "", "", false, false}},
        {"/Unregister", {Shell::AppUnregister, "", "", "", "", false, false}},
        {"/unregserver", {Shell::AppUnregister, "", "", "", "", false, false}},
        {"/UnregisterPerUser", {Shell::AppUnregister, "", "", "", "", false, false}},
        {"-UNREGSERVERPERUSER", {Shell::AppUnregister, "", "", "", "", false, false}},
        {"/Unregister /Embedding", {Shell::AppUnregister, "", "", "", "", true, false}},
        {"/Embedding", {Shell::FileNew, "", "", "", "", true, false}},
        {"-automation", {Shell::FileNew, "", "", "", "", false, true}},
        // "p", "pt" and "dde" are compared exactly: other spellings are
        // flags nobody knows, passed over.
        {"/P C:\\a.vrnl", {Shell::FileOpen, "C:\\a.vrnl", "", "", "", false, false}},
        {"/PT C:\\a.vrnl", {Shell::FileOpen, "C:\\a.vrnl", "", "", "", false, false}},
        {"/DDE", {Shell::FileNew, "", "", "", "", false, false}},
        {"/Registerx", {Shell::FileNew, "", "", "", "", false, false}},
    };
    // SCOPED_TRACE tags any failure with the line that was parsed. EXPECT rather than ASSERT lets
    // one wrong field still report the other fields and the later cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Parsed parsed = Parse(c.line);
        EXPECT_EQ(c.expected.command, parsed.command);
        EXPECT_EQ(c.expected.file, parsed.file);
        EXPECT_EQ(c.expected.printer, parsed.printer);
        EXPECT_EQ(c.expected.driver, parsed.driver);
        EXPECT_EQ(c.expected.port, parsed.port);
        EXPECT_EQ(c.expected.embedded, parsed.embedded);
        EXPECT_EQ(c.expected.automated, parsed.automated);
    }
}

// Backslashes count only before a quote. Two backslashes and a quote give one backslash and toggle
// quoting, so a\\\\\"b c\" becomes a\b c. One backslash and a quote give a literal quote. A
// trailing backslash with no quote after it stays as it is.
TEST(CommandLineTest, ArgumentsAreSplitAsTheRunTimeLibrarySplitsThem) {
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    // In the last case, the 0x5C trail byte comes just before the closing quote. The splitter must
    // treat it as part of the double-byte character and not as an escape. Otherwise the quote
    // would be kept and " x" would join the first argument.
    const Case cases[] = {
        {"", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"C:\\dir\\", {"C:\\dir\\"}},
        // A code page 932 character whose second byte is a backslash.
        {"\"C:\\\x95\x5C\" x", {"C:\\\x95\x5C", "x"}},
    };
    // An empty line must give an empty vector, not one empty argument.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.arguments, SplitCommandLine(c.line));
    }
}

}  // namespace
