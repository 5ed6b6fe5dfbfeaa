#pragma once

#include <filesystem>
#include <string>

namespace varnelle::test {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes the bytes to a file of that name and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string PathOf(const std::string& name) const;
    std::string Path() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

}  // namespace varnelle::test
