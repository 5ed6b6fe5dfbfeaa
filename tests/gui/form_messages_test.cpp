// The form's own status texts, as the message table gives them with their
// figures filled in, compared as UTF-16.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "varnelle_messages.h"

namespace gui {
namespace {

struct MessageCase {
    DWORD id;
    const wchar_t* figure;  // %1, or nullptr for a text without one
    const wchar_t* shown;
    const wchar_t* second = nullptr;  // %2, where the text has one
};

const MessageCase kHugePageMessages[] = {
    {MSG_LOAD_HUGE_PAGE, L"17",
     L"このページは 17 MB あり、どのボードのメモリにも入りきりません。読み込みには時間とメモリがかかります。読み込みますか？"},
    {MSG_LOAD_READING, L"42", L"ページを読み込んでいます... 42% (Esc キーで中止)"},
    {MSG_LOAD_ADDING, L"100", L"一覧に行を入れています... 100% (Esc キーで中止)"},
    {MSG_LOAD_CANCELLED, nullptr, L"中止しました。一覧は空です。"},
    {MSG_LOAD_READ_FAILED, nullptr, L"ページを読み込めませんでした。一覧は空です。"},
    {MSG_COPYING, nullptr, L"クリップボードにコピーしています..."},
    {MSG_COPIED_UNSHOWN, L"3", L"3 MB をクリップボードにコピーしました。大きいため、コピー欄には表示しません。"},
    {MSG_COPY_FAILED, L"3", L"3 MB をクリップボードにコピーできませんでした。"},
};

// The guide quotes the status texts, so they name things as it does.
const MessageCase kUnoWarning = {
    MSG_UNO_TOO_BIG, L"String",
    L"Uno には大きすぎます。String スタイルで組み立てられるのは 850 バイトまでです。"
    L"右クリックの「PROGMEM 形式でコピー」なら入ります。",
    L"850"};

std::wstring Shown(const MessageCase& message) {
    DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(message.figure), reinterpret_cast<DWORD_PTR>(message.second)};
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY,
        ::GetModuleHandleW(nullptr), message.id, 0, reinterpret_cast<LPWSTR>(&text), 0,
        message.figure ? reinterpret_cast<va_list*>(inserts) : nullptr);
    const std::wstring shown = length && text ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    return shown;
}

TEST(FormMessages, HugePageTextsReadExactlyWithTheirFigures) {
    for (const MessageCase& message : kHugePageMessages) {
        SCOPED_TRACE(message.id);
        EXPECT_EQ(Shown(message), message.shown);
    }
}

TEST(FormMessages, TheUnoWarningNamesTheStyleAndItsFigureInWholeSentences) {
    EXPECT_EQ(Shown(kUnoWarning), kUnoWarning.shown);
}

}  // namespace
}  // namespace gui
