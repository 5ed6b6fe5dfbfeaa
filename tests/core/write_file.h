// Writing a whole file at once, for the round trip's page makers.
#pragma once

#include <fstream>
#include <string>

namespace varnelle::test {

inline bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace varnelle::test
