// The recent-file list: its order and limit, its profile section and the
// File menu items it stands for.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/application/recent_file_list.h"
#include "framework/application/win_app.h"

namespace {

// The command id of the first entry; the menu test shows entry i getting kFirstId + i.
constexpr UINT kFirstId = 57616;

// Reads every slot up to GetSize, empty ones included, so unused slots appear below as empty
// strings.
std::vector<std::string> Paths(const CRecentFileList& list) {
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetSize(); ++i)
        paths.push_back(list[i].Str());
    return paths;
}

TEST(RecentFileListTest, NewPathsEnterAtTheTopAndAFifthPushesTheOldestOut) {
    CRecentFileList list(kFirstId, "Recent File List", "File%d", 4);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c", "C:\\d"})
        list.Add(path);
    // The newest path sits at index 0 and each add shifts the rest down, so with four slots the
    // fifth add drops C:\a from the bottom.
    EXPECT_EQ((std::vector<std::string>{"C:\\d", "C:\\c", "C:\\b", "C:\\a"}), Paths(list));
    list.Add("C:\\e");
    EXPECT_EQ((std::vector<std::string>{"C:\\e", "C:\\d", "C:\\c", "C:\\b"}), Paths(list));
}

TEST(RecentFileListTest, AListedPathMovesToTheTopWithItsNewSpelling) {
    CRecentFileList list(kFirstId, "Recent File List", "File%d", 4);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c"})
        list.Add(path);
    // c:\A matches C:\a though its case differs, so that entry moves to the top with the new
    // spelling and no duplicate appears; adding it again changes nothing.
    list.Add("c:\\A");
    EXPECT_EQ((std::vector<std::string>{"c:\\A", "C:\\c", "C:\\b", ""}), Paths(list));
    list.Add("c:\\A");
    EXPECT_EQ((std::vector<std::string>{"c:\\A", "C:\\c", "C:\\b", ""}), Paths(list));
}

TEST(RecentFileListTest, RemovingAnEntryClosesTheGap) {
    CRecentFileList list(kFirstId, "Recent File List", "File%d", 4);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c"})
        list.Add(path);
    // Removing index 1 (C:\b) moves C:\a up and leaves the freed slot empty at the end, and
    // GetCount counts only the filled slots.
    list.Remove(1);
    EXPECT_EQ((std::vector<std::string>{"C:\\c", "C:\\a", "", ""}), Paths(list));
    EXPECT_EQ(2, list.GetCount());
}

// The application's profile on a scratch key for the length of a test.
class ScratchProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // The application's key is saved and the scratch tree cleared before the redirect, so each
        // test starts from an empty profile and TearDown can restore the application's own key.
        m_savedKey = AfxGetApp()->m_strRegistryKey;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratch);
        AfxGetApp()->SetRegistryKey("Varnelle Test Scratch");
    }
    void TearDown() override {
        AfxGetApp()->SetRegistryKey(m_savedKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratch);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kScratch);
    }
    static std::vector<std::string> ValueNames(const char* section) {
        // Software\<scratch>\<application name>\<section>, the path where the profile writes are
        // expected to land.
        std::string path = std::string(kScratch) + "\\" + AfxGetApp()->m_strAppName.Str() + "\\" + section;
        std::vector<std::string> names;
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return names;
        char name[64];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            // Ends at the first failing index, which is ERROR_NO_MORE_ITEMS once past the last
            // value; length comes back as the name's length without its NUL.
            if (::RegEnumValueA(hKey, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, length);
        }
        ::RegCloseKey(hKey);
        return names;
    }
    static constexpr const char* kScratch = "Software\\Varnelle Test Scratch";
    CString m_savedKey;
};

using RecentFileListProfileTest = ScratchProfile;

TEST_F(RecentFileListProfileTest, WritingReplacesTheWholeSectionWithTheNonEmptyEntries) {
    CWinApp& app = *AfxGetApp();
    // A stale File3 and an unrelated value are seeded to show that writing the list drops both,
    // not just the numbered entries it rewrites.
    app.WriteProfileString("Recent File List", "File3", "C:\\stale");
    app.WriteProfileString("Recent File List", "Other", "x");
    CRecentFileList list(kFirstId, "Recent File List", "File%d", 4);
    list.Add("C:\\first");
    list.Add("C:\\second");
    list.WriteList(app);
    EXPECT_EQ((std::vector<std::string>{"File1", "File2"}), ValueNames("Recent File List"));

    CRecentFileList read(kFirstId, "Recent File List", "File%d", 4);
    read.ReadList(app);
    // Reading back restores the written order, newest first, with the unused slots empty.
    EXPECT_EQ((std::vector<std::string>{"C:\\second", "C:\\first", "", ""}), Paths(read));
}

TEST_F(RecentFileListProfileTest, AnEmptyListLeavesNoSection) {
    CWinApp& app = *AfxGetApp();
    app.WriteProfileString("Recent File List", "File1", "C:\\old");
    CRecentFileList list(kFirstId, "Recent File List", "File%d", 4);
    list.WriteList(app);
    std::string path = std::string(kScratch) + "\\" + app.m_strAppName.Str() + "\\Recent File List";
    HKEY hKey = nullptr;
    // Writing an empty list must remove the section key itself rather than leave it empty.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey));
}

struct MenuItem {
    UINT id;
    std::string text;
    bool grayed;
    bool operator==(const MenuItem& other) const {
        return id == other.id && text == other.text && grayed == other.grayed;
    }
};

std::vector<MenuItem> Items(HMENU hMenu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char text[256] = {};
        ::GetMenuStringA(hMenu, i, text, sizeof text, MF_BYPOSITION);
        UINT state = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        items.push_back({::GetMenuItemID(hMenu, i), text, (state & MF_GRAYED) != 0});
    }
    return items;
}

TEST(RecentFileListMenuTest, EntriesReplaceThePlaceholderNumberedFromOneAndItReturnsGrayedWhenEmpty) {
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 57603, "Save");
    ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, kFirstId, "Recent");
    ::AppendMenuA(hMenu, MF_STRING, 57665, "Exit");

    CRecentFileList list(kFirstId, "Recent File List", "File%d", 4);
    // The placeholder item carries the first entry's id, and the list replaces it with one item
    // per entry.
    list.Add("C:\\a&b.vrnl");
    list.Add("C:\\two.vrnl");
    list.UpdateMenu(hMenu);
    // Entries are numbered from &1, and an & in a path is doubled so that it shows instead of
    // marking a mnemonic.
    EXPECT_EQ((std::vector<MenuItem>{{57603, "Save", false},
                                     {kFirstId, "&1 C:\\two.vrnl", false},
                                     {kFirstId + 1, "&2 C:\\a&&b.vrnl", false},
                                     {57665, "Exit", false}}),
              Items(hMenu));

    list.Remove(0);
    list.Remove(0);
    // After the two removals at index 0 the list is empty, so the placeholder comes back with its
    // text, grayed.
    list.UpdateMenu(hMenu);
    EXPECT_EQ((std::vector<MenuItem>{{57603, "Save", false},
                                     {kFirstId, "Recent", true},
                                     {57665, "Exit", false}}),
              Items(hMenu));
    ::DestroyMenu(hMenu);
}

}  // namespace
