// The program's resources as a set: each one present, all Japanese but the
// manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "varnelle_module.h"

namespace resources {
namespace {

// Type holds either a predefined integer resource or a name.
struct ResourceName {
    LPCWSTR type;
    int id;
};

// Each id is looked up in Japanese, except the manifest.
const ResourceName kProgramResources[] = {
    {RT_MENU, 128},       {RT_ACCELERATOR, 128}, {MAKEINTRESOURCEW(241), 128}, {RT_BITMAP, 128},
    {RT_GROUP_ICON, 128}, {RT_GROUP_ICON, 129},  {RT_DIALOG, 100},             {RT_DIALOG, 101},
    {RT_VERSION, 1},      {RT_MANIFEST, 1},
};

struct Found {
    std::wstring where;
    WORD language;
};

// Builds "type/name" with numeric parts in decimal; the manifest, for example, becomes "24/1".
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR found) {
    std::wstring where = IS_INTRESOURCE(type) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(type)) : type;
    where += L"/";
    where += IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
    // The same vector pointer is passed down through all three levels of enumeration.
    reinterpret_cast<std::vector<Found>*>(found)->push_back({where, language});
    // Returning TRUE continues the enumeration.
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    ::EnumResourceLanguagesW(module, type, name, AddLanguage, found);
    return TRUE;
}

// Walks every type, each name within that type, and each language within that name.
BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR found) {
    ::EnumResourceNamesW(module, type, AddName, found);
    return TRUE;
}

TEST(ResourceSet, HoldsEveryResourceOfTheProgram) {
    for (const ResourceName& resource : kProgramResources) {
        SCOPED_TRACE(resource.id);
        WORD language = resource.type == RT_MANIFEST ? kEnglishUs : kJapanese;
        // FindResourceExW matches the exact language, so a copy in another language does not
        // satisfy this check.
        EXPECT_NE(::FindResourceExW(Varnelle(), resource.type, MAKEINTRESOURCEW(resource.id), language), nullptr);
    }
}

TEST(ResourceSet, EveryResourceButTheManifestIsJapanese) {
    std::vector<Found> found;
    ::EnumResourceTypesW(Varnelle(), AddType, reinterpret_cast<LONG_PTR>(&found));
    ASSERT_FALSE(found.empty());
    const std::wstring manifest = std::to_wstring(reinterpret_cast<ULONG_PTR>(RT_MANIFEST)) + L"/1";
    for (const Found& resource : found) {
        SCOPED_TRACE(testing::PrintToString(resource.where));
        // Every language copy of every resource is checked, so an extra copy in another language
        // fails.
        EXPECT_EQ(resource.language, resource.where == manifest ? kEnglishUs : kJapanese);
    }
}

}  // namespace
}  // namespace resources
