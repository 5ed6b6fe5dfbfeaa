/*
 * Gives a test its own randomly numbered folder under the system temporary directory, made on
 * construction and removed with its contents on destruction; Write and PathOf join names onto it.
 */
#include "temp_folder.h"

#include <fstream>
#include <random>

namespace varnelle::test {

TempFolder::TempFolder() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("varnelle-core-tests-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TempFolder::PathOf(const std::string& name) const {
    return (root_ / name).string();
}

}  // namespace varnelle::test
