// The browse button and the real open-file dialog, driven from a second
// thread while the form's thread runs the dialog.
#include "gui_support.h"

#include <chrono>
#include <thread>

#include <dlgs.h>

#include "resource.h"
#include "varnelle_view.h"

namespace gui {
namespace {

struct DialogSeen {
    bool found = false;
    std::string fileName;  // the file-name box as the dialog opened
    std::string fileType;  // the chosen entry of the file-type list
};

BOOL CALLBACK NoteDialog(HWND hWnd, LPARAM lParam) {
    char name[16] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    if (std::string(name) == "#32770" && ::IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindOpenDialog(DWORD threadId) {
    HWND found = nullptr;
    ::EnumThreadWindows(threadId, &NoteDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TextOf(HWND hWnd) {
    char text[MAX_PATH] = {};
    ::GetWindowTextA(hWnd, text, MAX_PATH);
    return text;
}

// Waits for the open-file dialog on threadId, notes what it shows, then
// opens path, or cancels when path is empty.
DialogSeen AnswerOpenDialog(DWORD threadId, const std::string& path) {
    DialogSeen seen;
    HWND hDlg = nullptr;
    for (int i = 0; i < 200 && !hDlg; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        hDlg = FindOpenDialog(threadId);
    }
    if (!hDlg)
        return seen;
    seen.found = true;
    HWND hFileName = ::GetDlgItem(hDlg, cmb13) ? ::GetDlgItem(hDlg, cmb13) : ::GetDlgItem(hDlg, edt1);
    seen.fileName = TextOf(hFileName);
    seen.fileType = TextOf(::GetDlgItem(hDlg, cmb1));
    int button = IDCANCEL;
    if (!path.empty()) {
        ::SetWindowTextA(hFileName, path.c_str());
        button = IDOK;
    }
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, button)));
    return seen;
}

class FormBrowseTest : public FormTest {
protected:
    // Presses the browse button; a second thread answers the dialog.
    DialogSeen BrowseAnswering(const std::string& answer) {
        DialogSeen seen;
        const DWORD formThread = ::GetCurrentThreadId();
        std::thread driver([&] { seen = AnswerOpenDialog(formThread, answer); });
        Click(IDC_BROWSE);  // returns when the dialog has closed
        driver.join();
        return seen;
    }
};

TEST_F(FormBrowseTest, ChosenFileIsShownAndLoadedWithCopyDisabled) {
    StartApp();
    Load(WriteTempFile("before.htm", "a\nb\n"));
    Click(IDC_CONVERT);
    const std::string path = WriteTempFile("chosen.css", "body {\r\n}\r\n");

    const DialogSeen seen = BrowseAnswering(path);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ("*.htm;*.html;*.css;*.js", seen.fileName);
    EXPECT_EQ("html,css,js file(*.html)", seen.fileType);
    EXPECT_EQ(path, std::string(View()->m_strSourcePath));
    EXPECT_EQ(path, WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ((Lines{"body {", "}"}), Entries());
    EXPECT_TRUE(SelectedIndexes().empty());
    EXPECT_FALSE(IsEnabled(IDC_COPY));

    CloseApp();
    EXPECT_EQ(StringValue(path), ReadSetting("file", "html"));
}

TEST_F(FormBrowseTest, CancelledDialogChangesNothing) {
    const std::string path = WriteTempFile("kept.htm", "a\nb\n");
    WriteSettingString("file", "html", path);
    StartApp();
    Click(IDC_CONVERT);
    const Lines converted = Entries();

    const DialogSeen seen = BrowseAnswering("");
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(path, std::string(View()->m_strSourcePath));
    EXPECT_EQ(path, WindowTextA(IDC_SOURCE_PATH));
    EXPECT_EQ(converted, Entries());
    EXPECT_EQ((std::vector<int>{0, 1}), SelectedIndexes());
    EXPECT_TRUE(IsEnabled(IDC_COPY));
}

}  // namespace
}  // namespace gui
