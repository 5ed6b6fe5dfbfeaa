// The built program, loaded as data so that its resources can be read back
// exactly as the system reads them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace resources {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);          // 1041
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);       // 1033

// Loads the program at `path`; false if it cannot be loaded.
bool LoadVarnelle(const std::wstring& path);
HMODULE Varnelle();
const std::wstring& VarnellePath();

// The bytes of one resource in one language; empty when it is missing.
std::vector<std::uint8_t> ResourceBytes(LPCWSTR type, LPCWSTR name, WORD language = kJapanese);
std::vector<std::uint8_t> ResourceBytes(LPCWSTR type, int id, WORD language = kJapanese);

// Names of a type's resources in the order the system enumerates them;
// string names come back as 0.
std::vector<int> ResourceIds(LPCWSTR type);
std::vector<WORD> ResourceLanguages(LPCWSTR type, LPCWSTR name);

}  // namespace resources
