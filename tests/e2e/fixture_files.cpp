/*
 * Reads fixture files from the folder given by --fixtures, as raw bytes.
 */
#include "fixture_files.h"

#include <fstream>
#include <iterator>

#include "e2e_options.h"

namespace fixtures {

std::wstring PathOf(const std::wstring& name) {
  return WindowsPathOf(E2eOptions::Get().fixtures + L"/" + name);
}

std::string Bytes(const std::wstring& name) {
  // A missing file yields an empty string.
  std::ifstream file(PathOf(name).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::wstring& name, const std::string& lineEnd) {
  const std::string bytes = Bytes(name);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find(lineEnd, start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    // With "\r\n", "a\r\n\r\nb\r\n" gives "a", "" and "b", since the final line end is skipped.
    start = end + lineEnd.size();
  }
  return lines;
}

}  // namespace fixtures
