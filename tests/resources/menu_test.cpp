// Menu 128: a standard menu resource, read item by item.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "varnelle_module.h"

namespace resources {
namespace {

constexpr int kFrame = 128;
constexpr int kNoId = -1;  // pop-ups carry no command id

// One stored item: its nesting level, flags without MF_END, id and text.
struct MenuRow {
    // 0 for the top bar, 1 for a pop-up's items.
    int level;
    unsigned flags;
    int id;
    std::wstring text;
};

bool operator==(const MenuRow& a, const MenuRow& b) {
    return a.level == b.level && a.flags == b.flags && a.id == b.id && a.text == b.text;
}

void PrintTo(const MenuRow& row, std::ostream* os) {
    *os << "{level " << row.level << ", flags " << row.flags << ", id " << row.id << ", "
        << testing::PrintToString(row.text) << "}";
}

// Reads one level: items until the one flagged MF_END, each pop-up
// followed by its own items one level deeper.
void ReadLevel(ByteReader& reader, int level, std::vector<MenuRow>& rows) {
    for (;;) {
        unsigned flags = reader.Word();
        // MF_END is cleared so the expected rows need not mark the last item of each level.
        MenuRow row{level, flags & ~static_cast<unsigned>(MF_END), kNoId, L""};
        // Pop-up items store no id word, only their flags and text.
        if (!(flags & MF_POPUP)) row.id = reader.Word();
        row.text = reader.Text();
        // Without this return a truncated resource would loop forever, because reads past the end
        // give flags 0, which never carries MF_END.
        if (reader.Overran()) return;
        rows.push_back(row);
        // The pop-up's items are read before MF_END is checked, so the last pop-up of a level
        // still gets its items.
        if (flags & MF_POPUP) ReadLevel(reader, level + 1, rows);
        if (flags & MF_END) return;
    }
}

TEST(MainMenu, HoldsTheFourPopupsWithTheirItems) {
    const unsigned kItem = MF_STRING;
    // A separator is stored as flags 0, id 0 and an empty text.
    const unsigned kSeparator = 0;
    const std::vector<MenuRow> expected = {
        {0, MF_POPUP, kNoId, L"ファイル(&F)"},
        {1, kItem, 57600, L"新規作成\tCtrl+N(&N)"},
        {1, kItem, 57601, L"開く...\tCtrl+O(&O)"},
        {1, kItem, 57603, L"上書き保存\tCtrl+S(&S)"},
        {1, kItem, 57604, L"名前を付けて保存(&A)..."},
        {1, kSeparator, 0, L""},
        {1, MF_GRAYED, 57616, L"最近使ったファイル"},
        {1, kSeparator, 0, L""},
        {1, kItem, 57665, L"アプリケーションの終了(&X)"},
        {0, MF_POPUP, kNoId, L"編集(&E)"},
        {1, kItem, 57643, L"元に戻す\tCtrl+Z(&U)"},
        {1, kSeparator, 0, L""},
        {1, kItem, 57635, L"切り取り\tCtrl+X(&T)"},
        {1, kItem, 57634, L"コピー\tCtrl+C(&C)"},
        {1, kItem, 57637, L"貼り付け\tCtrl+V(&P)"},
        {0, MF_POPUP, kNoId, L"表示(&V)"},
        {1, kItem, 59392, L"ツール バー(&T)"},
        {1, kItem, 59393, L"ステータス バー(&S)"},
        {0, MF_POPUP, kNoId, L"ヘルプ(&H)"},
        {1, kItem, 57664, L"バージョン情報 Varnelle(&A)..."},
    };
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_MENU, kFrame);
    ByteReader reader(bytes);
    // The first word is the version and the second is the offset to the items.
    EXPECT_EQ(reader.Word(), 0) << "a standard menu, not an extended one";
    EXPECT_EQ(reader.Word(), 0) << "items follow the header directly";
    std::vector<MenuRow> rows;
    ReadLevel(reader, 0, rows);
    EXPECT_EQ(rows, expected);
    // Every byte must be consumed by the walk.
    EXPECT_TRUE(reader.AtEnd()) << "bytes after the last item";
}

TEST(MainMenu, LoadsWithOnlyTheRecentFilePlaceholderGrayed) {
    HMENU menu = ::LoadMenuW(Varnelle(), MAKEINTRESOURCEW(kFrame));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(::GetMenuItemCount(menu), 4);
    for (int command : {57600, 57601, 57603, 57604, 57665, 57643, 57635, 57634, 57637, 59392, 59393, 57664}) {
        SCOPED_TRACE(command);
        // GetMenuState searches pop-ups by command. A missing command returns -1, which also fails
        // this check.
        EXPECT_EQ(::GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    }
    EXPECT_EQ(::GetMenuState(menu, 57616, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    ::DestroyMenu(menu);
}

}  // namespace
}  // namespace resources
