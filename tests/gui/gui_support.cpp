/*
 * Gives the form tests their shared machinery: settings go under a scratch registry key, files
 * into one temporary folder per process, and the clipboard, the message queue and message boxes
 * are driven through plain Win32 calls. FormTest ties these together: SetUp and TearDown clear the
 * scratch key around each test, StartApp runs the application's InitInstance and pumps the queue,
 * and every control helper reaches the form's child windows through View(), so they need StartApp
 * to have succeeded first. Message boxes are handled by WithMessageBox, which publishes its probe
 * through one global pointer that a thread timer reads while the box's modal loop runs.
 */
#include "gui_support.h"

#include <commctrl.h>

#include <cstring>
#include <cwchar>
#include <fstream>
#include <ostream>
#include <string_view>

#include "framework/base/framework_ids.h"
#include "framework/frame/frame_wnd.h"
#include "resource.h"
#include "varnelle_app.h"
#include "varnelle_view.h"

namespace gui {

// Under HKEY_CURRENT_USER; SectionKey builds every section key from this root.
const char kSettingsKey[] = "Software\\Varnelle GUI Test Scratch";

namespace {

// For example, section "Form" gives "Software\Varnelle GUI Test Scratch\Varnelle\Form", with a
// "Varnelle" level between the root and the section.
std::string SectionKey(const char* section) {
    return std::string(kSettingsKey) + "\\Varnelle\\" + section;
}

// Creates the section key when it is absent, so a test can seed settings before the application
// has run. A failed creation returns from this helper through ASSERT_EQ and marks the test failed,
// while a failed write only marks it failed.
void WriteSetting(const char* section, const char* entry, DWORD type, const void* data, DWORD size) {
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0,
                                               nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr));
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegSetValueExA(hKey, entry, 0, type, static_cast<const BYTE*>(data), size));
    ::RegCloseKey(hKey);
}

// The folder is made once per process, on first use, and named by the process id so that separate
// runs do not share it. CreateDirectoryA failing because the folder already exists is ignored.
std::string TempFolder() {
    static const std::string folder = [] {
        char base[MAX_PATH];
        ::GetTempPathA(MAX_PATH, base);
        std::string path = std::string(base) + "varnelle_gui_" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(path.c_str(), nullptr);
        return path;
    }();
    return folder;
}

}  // namespace

void DeleteSettings() {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
}

void WriteSettingString(const char* section, const char* entry, const std::string& value) {
    // The size counts the terminating NUL, which REG_SZ data is stored with; ReadSetting strips it
    // again.
    WriteSetting(section, entry, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void WriteSettingDword(const char* section, const char* entry, DWORD value) {
    WriteSetting(section, entry, REG_DWORD, &value, sizeof value);
}

std::optional<RegistryValue> ReadSetting(const char* section, const char* entry) {
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<RegistryValue> value;
    // The first query passes a null buffer and so only learns the type and size. The second fills
    // a string of that size, which is then cut to the size actually written. A missing key or
    // value yields nullopt, so a test can tell "not written" from an empty string.
    if (::RegQueryValueExA(hKey, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::string bytes(size, '\0');
        ::RegQueryValueExA(hKey, entry, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        bytes.resize(size);
        if (type == REG_SZ && !bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        value = RegistryValue{type, bytes};
    }
    ::RegCloseKey(hKey);
    return value;
}

RegistryValue StringValue(const std::string& text) {
    return RegistryValue{REG_SZ, text};
}

RegistryValue DwordValue(DWORD value) {
    // The DWORD's own bytes in memory order, so a value read back through ReadSetting compares
    // equal byte for byte.
    return RegistryValue{REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

bool operator==(const RegistryValue& a, const RegistryValue& b) {
    return a.type == b.type && a.bytes == b.bytes;
}

void PrintTo(const RegistryValue& value, std::ostream* os) {
    *os << "{type " << value.type << ", " << ::testing::PrintToString(value.bytes) << "}";
}

std::string TempPath(const std::string& name) {
    return TempFolder() + "\\" + name;
}

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    std::string path = TempPath(name);
    // Binary mode keeps the bytes exactly, with no CRLF translation, and an earlier file of the
    // same name is truncated.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

namespace {

// The clipboard's text in the format, up to its first NUL and no further
// than its block; nothing when the clipboard cannot be opened.
template <typename Char>
std::optional<std::basic_string<Char>> ClipboardTextIn(UINT format) {
    if (!::OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::basic_string<Char>> text;
    HANDLE hData = ::GetClipboardData(format);
    if (const Char* data = hData ? static_cast<const Char*>(::GlobalLock(hData)) : nullptr) {
        // GlobalSize is in bytes and may exceed the text, so it is divided by the character size.
        // When no NUL is found, find returns npos and substr keeps the whole block.
        const std::basic_string_view<Char> block(data, ::GlobalSize(hData) / sizeof(Char));
        text.emplace(block.substr(0, block.find(Char{0})));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}

}  // namespace

std::optional<std::string> ClipboardText() {
    return ClipboardTextIn<char>(CF_TEXT);
}

std::optional<std::wstring> ClipboardUnicodeText() {
    return ClipboardTextIn<wchar_t>(CF_UNICODETEXT);
}

void SetClipboardText(const std::string& text) {
    // Room for the text and its NUL. Once SetClipboardData takes the block, the clipboard owns it,
    // so this function does not free it.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(hData), text.c_str(), text.size() + 1);
    ::GlobalUnlock(hData);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_TEXT, hData);
    ::CloseClipboard();
}

// Returns as soon as the queue is empty; it does not wait for messages posted later, such as timer
// ticks.
void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            continue;  // the closed main window's; the tests go on
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

namespace {

BOOL CALLBACK FindVisibleDialog(HWND hWnd, LPARAM lParam) {
    char className[16] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    // Returning FALSE stops the enumeration at the first visible window of the standard dialog
    // class. A longer class name is cut to the 16-character buffer and never matches.
    if (lstrcmpA(className, "#32770") != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

}  // namespace

HWND VisibleDialogOfThisThread() {
    HWND hDialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindVisibleDialog, reinterpret_cast<LPARAM>(&hDialog));
    return hDialog;
}

namespace {

// Set only for the length of a WithMessageBox call. The timer callback dereferences it, so the
// timer is killed before the pointer is cleared.
MessageBoxProbe* g_messageBoxProbe = nullptr;

BOOL CALLBACK CollectText(HWND hWnd, LPARAM lParam) {
    char text[1024] = {};
    ::GetWindowTextA(hWnd, text, sizeof text);
    *reinterpret_cast<std::string*>(lParam) += std::string(text) + "\n";
    return TRUE;
}

// Runs on each tick of the thread timer. The modal loop of a message box dispatches these ticks,
// which lets the callback reach a box while the call that opened it is still blocked.
void CALLBACK ReadAndCloseMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND hBox = VisibleDialogOfThisThread();
    // A box already pressed may still show at the next tick.
    if (!hBox || hBox == g_messageBoxProbe->hLastBox)
        return;
    // Each distinct box handle is counted once, so shown counts boxes rather than ticks.
    g_messageBoxProbe->hLastBox = hBox;
    ++g_messageBoxProbe->shown;
    // Runs before the caption and texts are read, so whatever it changes in the box is what the
    // probe records.
    if (g_messageBoxProbe->whileShown)
        g_messageBoxProbe->whileShown();
    char caption[256] = {};
    ::GetWindowTextA(hBox, caption, sizeof caption);
    g_messageBoxProbe->seen = true;
    g_messageBoxProbe->caption = caption;
    // Each child window's text is appended with a LF after it, in child order.
    g_messageBoxProbe->texts.clear();
    ::EnumChildWindows(hBox, CollectText, reinterpret_cast<LPARAM>(&g_messageBoxProbe->texts));
    ::PostMessageA(hBox, WM_COMMAND, g_messageBoxProbe->button, 0);
}

}  // namespace

MessageBoxProbe WithMessageBox(const std::function<void()>& call, int button, std::function<void()> whileShown) {
    MessageBoxProbe probe;
    probe.button = button;
    probe.whileShown = std::move(whileShown);
    g_messageBoxProbe = &probe;
    // A thread timer with no window, ticking every 50 ms. When the call never opens a box, seen
    // stays false and shown stays zero.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadAndCloseMessageBox);
    call();
    ::KillTimer(nullptr, timer);
    g_messageBoxProbe = nullptr;
    return probe;
}

std::string JoinWithLf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void FormTest::SetUp() {
    DeleteSettings();
}

// Closing comes before the deletion because the form writes its settings while the frame closes.
void FormTest::TearDown() {
    CloseApp();
    DeleteSettings();
}

void FormTest::StartApp() {
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_NE(nullptr, View());
    PumpMessages();
}

void FormTest::CloseApp() {
    // A frame that is already gone is skipped, so TearDown can follow a test that closed the
    // application itself.
    if (CFrameWnd* pFrame = Frame())
        ::SendMessageA(pFrame->m_hWnd, WM_CLOSE, 0, 0);
    PumpMessages();
}

CFrameWnd* FormTest::Frame() const {
    return static_cast<CFrameWnd*>(theApp.m_pMainWnd);
}

CVarnelleView* FormTest::View() const {
    CFrameWnd* pFrame = Frame();
    return pFrame ? static_cast<CVarnelleView*>(pFrame->GetActiveView()) : nullptr;
}

HWND FormTest::Control(int id) const {
    return ::GetDlgItem(View()->m_hWnd, id);
}

void FormTest::Click(int id) {
    ::SendMessageA(Control(id), BM_CLICK, 0, 0);
    PumpMessages();
}

void FormTest::Load(const std::string& path) {
    LoadSourceFile(View(), CString(path));
    PumpMessages();
}

const Lines& FormTest::Entries() const {
    return View()->m_listLines.Entries();
}

int FormTest::ListCount() const {
    return static_cast<int>(::SendMessageA(Control(IDC_LINE_LIST), LB_GETCOUNT, 0, 0));
}

std::vector<int> FormTest::SelectedIndexes() const {
    std::vector<int> indexes;
    for (int i = 0; i < ListCount(); ++i) {
        // LB_GETSEL gives a positive value for a selected item, zero for an unselected one and a
        // negative LB_ERR for a bad index, hence the test for > 0.
        if (::SendMessageA(Control(IDC_LINE_LIST), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            indexes.push_back(i);
    }
    return indexes;
}

bool FormTest::IsEnabled(int id) const {
    return ::IsWindowEnabled(Control(id)) != FALSE;
}

int FormTest::CheckState(int id) const {
    return static_cast<int>(::SendMessageA(Control(id), BM_GETCHECK, 0, 0));
}

std::string FormTest::WindowTextA(int id) const {
    int length = ::GetWindowTextLengthA(Control(id));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(Control(id), text.data(), length + 1)));
    return text;
}

std::wstring FormTest::WindowTextW(int id) const {
    int length = ::GetWindowTextLengthW(Control(id));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(Control(id), text.data(), length + 1)));
    return text;
}

std::wstring FormTest::StatusText() const {
    HWND hBar = ::GetDlgItem(Frame()->m_hWnd, AFX_IDW_STATUS_BAR);
    // The low word of SB_GETTEXTLENGTHW is the text length in characters. One extra character
    // holds the NUL, and wcslen trims the string to the text actually copied.
    std::wstring text(LOWORD(::SendMessageW(hBar, SB_GETTEXTLENGTHW, 0, 0)) + 1, L'\0');
    ::SendMessageW(hBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

}  // namespace gui
