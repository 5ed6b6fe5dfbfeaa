// The string table: every entry's exact text, compared as UTF-16.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "varnelle_module.h"

namespace resources {
namespace {

struct StringEntry {
    int id;
    const wchar_t* text;  // a prompt: status text, LF, tooltip
};

const wchar_t kRecentFile[] = L"指定のファイルを開く";

const StringEntry kStrings[] = {
    {100, L"OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
    {128, L"Varnelle\n\nVarnelle\nVarnelle Files (*.vrnl)\n.vrnl\nVarnelle.Document\nVarnelle.Document"},
    {57344, L"Varnelle"},
    {57345, L"レディ"},
    {57600, L"新規にファイルを作成\n新規ファイル"},
    {57601, L"既存のファイルを開く\n開く"},
    {57602, L"作業中のファイルを閉じる\n閉じる"},
    {57603, L"作業中のファイルを上書きして保存\n保存"},
    {57604, L"作業中のファイルを新しい名前で保存\n名前をつけて保存"},
    {57616, kRecentFile}, {57617, kRecentFile}, {57618, kRecentFile}, {57619, kRecentFile},
    {57620, kRecentFile}, {57621, kRecentFile}, {57622, kRecentFile}, {57623, kRecentFile},
    {57624, kRecentFile}, {57625, kRecentFile}, {57626, kRecentFile}, {57627, kRecentFile},
    {57628, kRecentFile}, {57629, kRecentFile}, {57630, kRecentFile}, {57631, kRecentFile},
    {57632, L"選択範囲を消去\n消去"},
    {57633, L"すべて消去\nすべて消去"},
    {57634, L"選択範囲をコピーしてクリップボードに保存\n保存"},
    {57635, L"選択範囲を切り取ってクリップボードに保存\n切り取り"},
    {57636, L"指定した文字列の検索\n検索"},
    {57637, L"クリップボードの内容を貼り付け\n貼り付け"},
    {57640, L"直前に行った動作を繰り返す\n繰り返し"},
    {57641, L"指定した文字列を他の文字列で置換\n置換"},
    {57642, L"ファイル内のすべてを選択\nすべて選択"},
    {57643, L"直前に行った動作を元に戻す\n元に戻す"},
    {57644, L"取り消した操作をやり直す\nやり直す"},
    {57653, L"作業中のウィンドウを分割\n分割"},
    {57664, L"プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
    {57665, L"アプリケーションを終了し、ファイルの保存を指示\n終了"},
    {57680, L"次のウィンドウに切り替える\n次のペイン"},
    {57681, L"前のウィンドウに切り替える\n前のペイン"},
    {59136, L"EXT"},
    {59137, L"CAP"},
    {59138, L"NUM"},
    {59139, L"SCRL"},
    {59140, L"OVR"},
    {59141, L"REC"},
    {59392, L"ツール バーの 表示/非表示\nツール バーの表示切り替え"},
    {59393, L"ステータス バーの 表示/非表示\nステータス バーの表示切り替え"},
};

// The framework's own strings start here; they are not the program's.
constexpr int kFrameworkStringsFirst = 61184;

// The stored text itself, with its exact length.
std::wstring LoadText(int id) {
    const wchar_t* text = nullptr;
    int length = ::LoadStringW(Varnelle(), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// Every id whose string is present: a block of sixteen strings, each a
// length and that many UTF-16 units, is stored under id / 16 + 1.
std::set<int> StoredIds() {
    std::set<int> ids;
    for (int block : ResourceIds(RT_STRING)) {
        std::vector<std::uint8_t> bytes = ResourceBytes(RT_STRING, block);
        std::size_t offset = 0;
        for (int i = 0; i < 16 && offset + 2 <= bytes.size(); ++i) {
            std::size_t length = bytes[offset] | bytes[offset + 1] << 8;
            if (length > 0) ids.insert((block - 1) * 16 + i);
            offset += 2 + 2 * length;
        }
    }
    return ids;
}

TEST(StringTable, EveryEntryHasItsExactText) {
    for (const StringEntry& entry : kStrings) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(LoadText(entry.id), entry.text);
    }
}

TEST(StringTable, HoldsNoEntryBesidesTheTable) {
    std::set<int> expected;
    for (const StringEntry& entry : kStrings) expected.insert(entry.id);
    std::set<int> stored;
    for (int id : StoredIds())
        if (id < kFrameworkStringsFirst) stored.insert(id);
    EXPECT_EQ(stored, expected);
}

// The Print button has neither tooltip nor status text.
TEST(StringTable, PrintCommandHasNoPrompt) {
    EXPECT_EQ(LoadText(57607), L"");
}

}  // namespace
}  // namespace resources
