// The version record, through the version API and walked node by node.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "varnelle_module.h"

namespace resources {
namespace {

// The block key pairs language 0411 with code page 03a4, which is 932 in decimal; the translation
// test checks the same pair.
const wchar_t kStringBlock[] = L"041103a4";

struct VersionString {
    const wchar_t* key;
    const wchar_t* value;  // nullptr: the value is ours to choose
};

// In stored order: the company name first, the legal notice after InternalName.
const VersionString kStrings[] = {
    {L"CompanyName", nullptr},
    {L"FileDescription", L"change html to sketch code"},
    {L"FileVersion", L"1.1.0.1"},
    {L"InternalName", L"Varnelle.exe"},
    {L"LegalCopyright", nullptr},
    {L"OriginalFilename", L"Varnelle.exe"},
    {L"ProductName", L"Varnelle"},
    {L"ProductVersion", L"1.1.0.1"},
};

// One node of the record: its length, value length and type, its key, its
// value, then its children up to its length, each on a 32-bit boundary.
struct VersionNode {
    std::wstring key;
    std::vector<VersionNode> children;
};

// The first word is the node's whole length, so end bounds its children. The value is skipped in
// two-byte units for a text node and one-byte units otherwise: a text value length of 5 skips 10
// bytes. Each child is read recursively, then stepped over by its own length word and realigned.
// The loop also stops when end lies past the buffer or the reader has overrun, so a bad length
// ends the walk.
VersionNode ReadNode(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    ByteReader reader(bytes, offset);
    std::size_t end = offset + reader.Word();
    std::size_t valueLength = reader.Word();
    bool isText = reader.Word() == 1;
    VersionNode node;
    node.key = reader.Text();
    reader.AlignToDword();
    reader.Skip(isText ? valueLength * 2 : valueLength);
    reader.AlignToDword();
    while (reader.Offset() < end && end <= bytes.size() && !reader.Overran()) {
        std::size_t child = reader.Offset();
        node.children.push_back(ReadNode(bytes, child));
        reader.Skip(ByteReader(bytes, child).Word());
        reader.AlignToDword();
    }
    return node;
}

// A zero size or a failed read leaves the vector empty, which each test asserts against before
// querying.
std::vector<BYTE> VersionData() {
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeW(VarnellePath().c_str(), &handle);
    std::vector<BYTE> data(size);
    if (size == 0 || !::GetFileVersionInfoW(VarnellePath().c_str(), 0, size, data.data())) data.clear();
    return data;
}

// Builds a path such as \StringFileInfo\041103a4\ProductName. A failed query or a null value gives
// the marker "(missing)", which the string test treats as absent.
std::wstring QueryString(std::vector<BYTE>& data, const std::wstring& key) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\") + kStringBlock + L"\\" + key;
    LPVOID value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), path.c_str(), &value, &length) || !value) return L"(missing)";
    return static_cast<const wchar_t*>(value);
}

TEST(VersionRecord, FixedPartNamesVersionOneOneZeroOneOfAWindowsApplication) {
    std::vector<BYTE> data = VersionData();
    ASSERT_FALSE(data.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
}

TEST(VersionRecord, StringsHaveTheirValues) {
    std::vector<BYTE> data = VersionData();
    ASSERT_FALSE(data.empty());
    for (const VersionString& entry : kStrings) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(entry.key)));
        std::wstring value = QueryString(data, entry.key);
        if (entry.value)
            EXPECT_EQ(value, entry.value);
        else
            EXPECT_FALSE(value.empty() || value == L"(missing)");
    }
}

TEST(VersionRecord, TranslationIsJapaneseInCodePage932) {
    std::vector<BYTE> data = VersionData();
    ASSERT_FALSE(data.empty());
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation), &length));
    // Four bytes hold one language word and one code-page word, so exactly one translation is
    // listed.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 932);
}

TEST(VersionRecord, HoldsOneStringBlockWithTheKeysInOrder) {
    // Walking the raw resource, not the version API, also checks the order in which the keys are
    // stored.
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_VERSION, 1);
    ASSERT_FALSE(bytes.empty());
    VersionNode root = ReadNode(bytes, 0);
    EXPECT_EQ(root.key, L"VS_VERSION_INFO");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].key, L"StringFileInfo");
    EXPECT_EQ(root.children[1].key, L"VarFileInfo");
    ASSERT_EQ(root.children[0].children.size(), 1u);
    const VersionNode& block = root.children[0].children[0];
    EXPECT_EQ(block.key, kStringBlock);
    std::vector<std::wstring> keys, expected;
    for (const VersionNode& child : block.children) keys.push_back(child.key);
    for (const VersionString& entry : kStrings) expected.push_back(entry.key);
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace resources
