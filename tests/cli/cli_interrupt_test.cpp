// Runs that do not end by themselves: stopped from outside, or their reader
// gone. Neither may leave a half-written file or a puzzling message.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "cli_process.h"
#include "temp_folder.h"

namespace varnelle::test {
namespace {

#ifndef _WIN32
// Starts the program writing --output output from a pipe that the test
// holds open, so that the run is under way until the test ends it.
pid_t StartReadingFromPipe(const std::string& output, int& pipeToIt) {
    int ends[2];
    if (pipe(ends) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        // A shell that started the tests in the background or under nohup
        // left these ignored, and the program keeps an ignored signal so.
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
            signal(signalNumber, SIG_DFL);
        }
        dup2(ends[0], STDIN_FILENO);
        close(ends[0]);
        close(ends[1]);
        execl(ProgramPath().c_str(), ProgramPath().c_str(), "--output", output.c_str(), "-", nullptr);
        _exit(127);
    }
    close(ends[0]);
    pipeToIt = ends[1];
    return child;
}

// The child's status once it has ended, after a few seconds at most;
// one that does not end by then is killed, which the status shows.
int WaitForEnd(pid_t child) {
    int status = 0;
    for (int look = 0; look < 1000; ++look) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return status;
}

bool WaitUntilExists(const std::string& path) {
    for (int look = 0; look < 1000 && !std::filesystem::exists(path); ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

// Ctrl-C in a terminal is SIGINT; a service manager or kill sends SIGTERM.
TEST(VarnelleConvert, AnInterruptedRunLeavesNoPartFileAndTheOldOutput) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        const TempFolder folder;
        const std::string output = folder.Write("page.inc", "old");
        int pipeToIt = -1;
        const pid_t child = StartReadingFromPipe(output, pipeToIt);
        ASSERT_GT(child, 0);
        // More than one chunk of output, which differs from the old file's
        // start and so goes to the part file.
        std::string lines;
        while (lines.size() < 70000) {
            lines += "<p>half a page</p>\n";
        }
        ASSERT_EQ(write(pipeToIt, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        EXPECT_TRUE(WaitUntilExists(output + ".varnelle-part")) << "signal " << signalNumber;
        kill(child, signalNumber);
        const int status = WaitForEnd(child);
        close(pipeToIt);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "signal " << signalNumber;
        EXPECT_FALSE(std::filesystem::exists(output + ".varnelle-part")) << "signal " << signalNumber;
        EXPECT_EQ(ReadFileBytes(output), "old") << "signal " << signalNumber;
    }
}
#endif

// A reader that takes the start of the output and goes, as head does.
TEST(VarnelleConvert, EndsQuietlyOrPlainlyWhenItsReaderCloses) {
    const TempFolder folder;
    std::string page;
    while (page.size() < (4 << 20)) {
        page += "<p class=\"x\">a line of the page</p>\n";
    }
    const std::string path = folder.Write("page.html", page);
    const std::string errPath = folder.PathOf("stderr.txt");
    std::string command = CliCommand({path}) + " 2>\"" + errPath + "\"";
#ifdef _WIN32
    // cmd /c drops the first and the last quote of a line that holds more.
    command = "\"" + command + "\"";
    std::FILE* reader = _popen(command.c_str(), "rb");
#else
    std::FILE* reader = popen(command.c_str(), "r");
#endif
    ASSERT_NE(reader, nullptr);
    char start[100];
    ASSERT_EQ(std::fread(start, 1, sizeof start, reader), sizeof start);
#ifdef _WIN32
    _pclose(reader);
#else
    pclose(reader);
#endif
    const std::string err = MessageText(ReadFileBytes(errPath));
    EXPECT_TRUE(err.empty() || err == "varnelle-convert: standard output: the reader closed the pipe\n") << err;
}

}  // namespace
}  // namespace varnelle::test
