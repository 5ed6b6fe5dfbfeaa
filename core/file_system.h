#pragma once

// The file calls that differ between Windows and other systems, for both
// programs: what is at a path, which file it is, the path that reaches any
// length on Windows, and replacing a file whole through a temporary one.
// Paths are std::filesystem::path, made once where a path comes in (see
// path_text.h).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace varnelle {

enum class PathKind { kMissing, kRegularFile, kFolder, kOther };

// What is at the path, through any link; kMissing, with error telling why,
// when nothing is or it cannot be told.
PathKind KindOfPath(const std::filesystem::path& path, std::error_code& error);
PathKind KindOfPath(const std::filesystem::path& path);

// On Windows the path's "\\?\" form: absolute, '\' only and no "." or "..",
// reaching past 260 characters and any name, "con.html" too. Elsewhere the
// path as it is.
std::filesystem::path LongPathForm(const std::filesystem::path& path);

// The path as the open calls take one a user named: on Windows the long
// form where the plain one would not reach, and as it is otherwise, so that
// NUL and CON still name their devices.
std::filesystem::path OpenablePath(const std::filesystem::path& path);

// Opens the file for reading, binary; nullptr, errno set, when it cannot.
std::FILE* OpenForReading(const std::filesystem::path& path);

// Which file: its volume and its number there, for a regular file.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t number = 0;
    bool operator==(const FileIdentity& other) const { return volume == other.volume && number == other.number; }
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The open file's, by its descriptor.
std::optional<FileIdentity> IdentityOfOpenFile(int descriptor);

// Whether both paths name one existing regular file, under any names.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A file written whole or not at all: the bytes go into a temporary file
// beside it (its name and ".varnelle-part"), which takes its place only
// when Commit is called. A caller that finds the file already holds its
// bytes may Abandon instead. Abandoned or destroyed uncommitted, the
// temporary file goes.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file, binary; on Windows others may delete it
    // while it is open, so that an interrupted run can remove it. False,
    // with Error(), when it cannot.
    bool Create(const std::filesystem::path& target);
    bool Write(std::string_view bytes);
    // Closes the temporary file and moves it over the target; false, with
    // Error() and the temporary file gone, when that fails.
    bool Commit();
    void Abandon();

    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    // Why the last call failed: an errno value, or on Windows the
    // system's error code.
    const std::error_code& Error() const { return error_; }

private:
    bool Fail(std::error_code error);
    bool Close();

    std::FILE* file_ = nullptr;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::error_code error_;
};

// The error of the last failed system call: GetLastError on Windows, errno
// elsewhere.
std::error_code LastSystemError();
// The errno value nearest to an error, to word it by (ErrorReason).
int ErrnoOf(const std::error_code& error);

}  // namespace varnelle
