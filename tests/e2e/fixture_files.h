#pragma once
#include <string>
#include <vector>

// The fixture files, read as raw bytes.
namespace fixtures {

// Windows path of a fixture file, as a user would type it in a file dialog.
std::wstring PathOf(const std::wstring& name);
std::string Bytes(const std::wstring& name);
// The file cut at each `lineEnd`; a line end at the very end adds no empty line.
std::vector<std::string> Lines(const std::wstring& name, const std::string& lineEnd);

}  // namespace fixtures
