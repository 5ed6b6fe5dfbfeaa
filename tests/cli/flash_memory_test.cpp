// What --gzip and --bundle hold in memory: a file too large for any board is
// refused before it is read, a stream with no end once it passes the limit,
// and a file at the limit is converted in a few times its size. Peaks are
// the converter process's own, as the kernel counts them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"
#include "temp_folder.h"

extern char** environ;

namespace varnelle::test {
namespace {

constexpr std::uint64_t kLimit = std::uint64_t{16} << 20;

struct MeasuredRun {
    int exitCode;
    std::string err;
    std::uint64_t peakBytes;
};

// The converter with its output thrown away, and its peak resident memory.
MeasuredRun RunMeasured(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const std::string errPath = folder.PathOf("err.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = {const_cast<char*>(ProgramPath().c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, ProgramPath().c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(errPath),
            static_cast<std::uint64_t>(usage.ru_maxrss) * 1024};
}

std::string Sparse(const TempFolder& folder, const std::string& name, std::uint64_t size) {
    const std::string path = folder.Write(name, "");
    std::filesystem::resize_file(path, size);
    return path;
}

TEST(FlashMemory, AFileLargerThanAnyFlashIsRefusedBeforeItIsRead) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web"));
    const std::string huge = Sparse(folder, "web/huge.txt", std::uint64_t{2} << 30);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--gzip", huge}, {"--bundle", folder.PathOf("web")}}) {
        const MeasuredRun run = RunMeasured(folder, arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments[0];
        EXPECT_EQ(run.err, "varnelle-convert: " + huge +
                               ": 2147483648 bytes, larger than any board's flash (16777216 bytes at most)\n");
        EXPECT_LT(run.peakBytes, kLimit) << arguments[0];
    }
}

TEST(FlashMemory, AStreamWithNoEndIsRefusedOnceItPassesTheLimit) {
    const TempFolder folder;
    const MeasuredRun run = RunMeasured(folder, {"--gzip", "/dev/zero"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "varnelle-convert: /dev/zero: more than 16777216 bytes, larger than any board's flash\n");
    EXPECT_LT(run.peakBytes, 3 * kLimit);
}

// Bytes that do not compress are the most held: the input and a stream as
// long; text is gzip'd in a bundle, so this one is.
TEST(FlashMemory, AFileAtTheLimitIsConvertedInAtMostThreeTimesItsSize) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web"));
    std::string noise = NoiseBytes(kLimit, 99);
    const std::string path = folder.Write("web/noise.txt", noise);
    noise = std::string();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--gzip", path}, {"--bundle", folder.PathOf("web")}}) {
        const MeasuredRun run = RunMeasured(folder, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_LE(run.peakBytes, 3 * kLimit) << arguments[0];
    }
}

// The files of a bundle are compressed on as many threads as the machine
// has processors: each more one holds one more file and its stream, and a
// file made before its turn is set aside in at most one file's room.
TEST(FlashMemory, ABundleHoldsOneMoreFileAndStreamForEachExtraThreadAndOneFileSetAside) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("web"));
    std::string noise = NoiseBytes(kLimit, 7);
    const std::size_t files = 3;
    for (std::size_t i = 0; i < files; ++i) {
        noise[0] = static_cast<char>(i);
        folder.Write("web/noise" + std::to_string(i) + ".txt", noise);
    }
    noise = std::string();
    const std::uint64_t threads = std::min<std::uint64_t>(files, std::max(1u, std::thread::hardware_concurrency()));
    const MeasuredRun run = RunMeasured(folder, {"--bundle", folder.PathOf("web")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(run.peakBytes, 3 * kLimit + (threads - 1) * 2 * kLimit + kLimit) << threads << " threads";
}

}  // namespace
}  // namespace varnelle::test
