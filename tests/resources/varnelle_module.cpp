/*
 * Loads the program once as a data file and keeps its handle and path in file-scope globals that
 * every later lookup reads, so LoadVarnelle must run before the lookups. Byte lookups copy a found
 * resource into a vector, or return an empty one when it is not found. Id and language lookups
 * pass a vector as the LONG_PTR argument of an enumeration, and each callback appends to it.
 */
#include "varnelle_module.h"

namespace resources {

namespace {

HMODULE g_module = nullptr;
std::wstring g_path;

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    // A string name has no integer id, so it is recorded as 0; returning TRUE keeps the
    // enumeration going.
    int id = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    reinterpret_cast<std::vector<int>*>(ids)->push_back(id);
    return TRUE;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

}  // namespace

bool LoadVarnelle(const std::wstring& path) {
    g_path = path;
    g_module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return g_module != nullptr;
}

HMODULE Varnelle() { return g_module; }

const std::wstring& VarnellePath() { return g_path; }

std::vector<std::uint8_t> ResourceBytes(LPCWSTR type, LPCWSTR name, WORD language) {
    HRSRC found = ::FindResourceExW(g_module, type, name, language);
    if (!found) return {};
    HGLOBAL loaded = ::LoadResource(g_module, found);
    const auto* data = static_cast<const std::uint8_t*>(::LockResource(loaded));
    if (!data) return {};
    // The size comes from the module's resource directory, so the copy holds exactly the
    // resource's bytes.
    return std::vector<std::uint8_t>(data, data + ::SizeofResource(g_module, found));
}

std::vector<std::uint8_t> ResourceBytes(LPCWSTR type, int id, WORD language) {
    return ResourceBytes(type, MAKEINTRESOURCEW(id), language);
}

std::vector<int> ResourceIds(LPCWSTR type) {
    std::vector<int> ids;
    ::EnumResourceNamesW(g_module, type, AddName, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::vector<WORD> ResourceLanguages(LPCWSTR type, LPCWSTR name) {
    std::vector<WORD> languages;
    ::EnumResourceLanguagesW(g_module, type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

}  // namespace resources
