// What the form tests share: a fixture that starts the application against
// a clean settings key, and helpers for files, registry, clipboard and
// controls.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CFrameWnd;
class CVarnelleView;

namespace gui {

using Lines = std::vector<std::string>;

// A value as the registry holds it.
struct RegistryValue {
    DWORD type;
    std::string bytes;  // REG_SZ without its NUL; REG_DWORD as 4 raw bytes
};

// The application's settings key, relative to HKEY_CURRENT_USER.
extern const char kSettingsKey[];

void DeleteSettings();
void WriteSettingString(const char* section, const char* entry, const std::string& value);
void WriteSettingDword(const char* section, const char* entry, DWORD value);
std::optional<RegistryValue> ReadSetting(const char* section, const char* entry);
RegistryValue StringValue(const std::string& text);
RegistryValue DwordValue(DWORD value);
bool operator==(const RegistryValue& a, const RegistryValue& b);
void PrintTo(const RegistryValue& value, std::ostream* os);

// A file with these exact bytes in a fresh temporary folder; its full path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);
std::string TempPath(const std::string& name);

std::optional<std::string> ClipboardText();
std::optional<std::wstring> ClipboardUnicodeText();
void SetClipboardText(const std::string& text);

// Handles the messages waiting for this thread.
void PumpMessages();

// A visible dialog box (class #32770) of this thread, such as a message
// box a call has opened; null when there is none.
HWND VisibleDialogOfThisThread();

// What a message box (or dialog) showed while a call ran.
struct MessageBoxProbe {
    int button = IDOK;
    // Done while a box is up, before it is read.
    std::function<void()> whileShown;
    int shown = 0;
    bool seen = false;
    std::string caption;
    std::string texts;
    HWND hLastBox = nullptr;
};

// Runs the call with a timer standing by to read each message box or
// dialog and close it with the button.
MessageBoxProbe WithMessageBox(const std::function<void()>& call, int button = IDOK,
                               std::function<void()> whileShown = nullptr);

// Joins lines, each followed by one LF.
std::string JoinWithLf(const Lines& lines);

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the application's start-up: frame, form, initial update.
    void StartApp();
    // Closes the frame as the user would; the form writes its settings.
    void CloseApp();

    CFrameWnd* Frame() const;
    CVarnelleView* View() const;
    HWND Control(int id) const;

    // Presses a button as a click would.
    void Click(int id);
    void Load(const std::string& path);

    // The entries' exact bytes, as the form keeps them.
    const Lines& Entries() const;
    int ListCount() const;
    std::vector<int> SelectedIndexes() const;
    bool IsEnabled(int id) const;
    int CheckState(int id) const;
    std::string WindowTextA(int id) const;
    std::wstring WindowTextW(int id) const;
    // The text of the status bar's message pane.
    std::wstring StatusText() const;
};

}  // namespace gui
