// The document of the started program: its path and title as files are
// opened, saved and dropped, and the template string it is described by.
#include "gui_support.h"

#include <shlobj.h>

#include <dde.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/frame/frame_wnd.h"
#include "framework/application/recent_file_list.h"
#include "resource.h"
#include "varnelle_app.h"

namespace gui {
namespace {

// "無題" (untitled) in code page 932.
const char kUntitled[] = "\x96\xB3\x91\xE8";

class DocumentTest : public FormTest {
protected:
    CDocument* Document() const { return Frame()->GetActiveDocument(); }
    std::string Caption() const {
        char text[512] = {};
        ::GetWindowTextA(Frame()->m_hWnd, text, sizeof text);
        return text;
    }
    std::vector<std::string> RecentFiles() const {
        std::vector<std::string> paths;
        const CRecentFileList& list = *theApp.GetRecentFileList();
        for (int i = 0; i < list.GetSize(); ++i)
            paths.push_back(list[i].Str());
        return paths;
    }
    static std::string FileTitle(const std::string& path) {
        char title[MAX_PATH] = {};
        ::GetFileTitleA(path.c_str(), title, MAX_PATH);
        return title;
    }
};

TEST_F(DocumentTest, TheTemplateStringNamesTheDocumentType) {
    StartApp();
    const CDocTemplate* pTemplate = Document()->GetDocTemplate();
    ASSERT_NE(nullptr, pTemplate);
    EXPECT_EQ("Varnelle", pTemplate->GetDocString(CDocTemplate::windowTitle).Str());
    EXPECT_EQ("", pTemplate->GetDocString(CDocTemplate::docName).Str());
    EXPECT_EQ("Varnelle", pTemplate->GetDocString(CDocTemplate::fileNewName).Str());
    EXPECT_EQ("Varnelle Files (*.vrnl)", pTemplate->GetDocString(CDocTemplate::filterName).Str());
    EXPECT_EQ(".vrnl", pTemplate->GetDocString(CDocTemplate::filterExt).Str());
    EXPECT_EQ("Varnelle.Document", pTemplate->GetDocString(CDocTemplate::regFileTypeId).Str());
    EXPECT_EQ("Varnelle.Document", pTemplate->GetDocString(CDocTemplate::regFileTypeName).Str());
}

TEST_F(DocumentTest, ANewDocumentIsUntitledWithoutAPath) {
    StartApp();
    EXPECT_EQ("", Document()->GetPathName().Str());
    EXPECT_EQ(kUntitled, Document()->GetTitle().Str());
    EXPECT_EQ(std::string("Varnelle - ") + kUntitled, Caption());
    EXPECT_FALSE(Document()->IsModified());
}

TEST_F(DocumentTest, OpeningTakesTheAbsolutePathAndTheFilesTitleAndResetsTheForm) {
    const std::string source = WriteTempFile("source.htm", "<p>\r\n");
    WriteSettingString("file", "html", source);
    const std::string path = WriteTempFile("notes.txt", "not read");
    StartApp();
    Click(IDC_CONVERT);
    ASSERT_TRUE(IsEnabled(IDC_COPY));

    // A relative path is made absolute against the current folder.
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.c_str()));
    CDocument* pDoc = theApp.OpenDocumentFile("notes.txt");
    ASSERT_EQ(Document(), pDoc);
    EXPECT_EQ(path, pDoc->GetPathName().Str());
    EXPECT_EQ(FileTitle(path), pDoc->GetTitle().Str());
    EXPECT_EQ("Varnelle - " + FileTitle(path), Caption());
    EXPECT_EQ(path, RecentFiles()[0]);
    EXPECT_FALSE(IsEnabled(IDC_COPY));
    EXPECT_EQ((Lines{"<p>"}), Entries());
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(DocumentTest, OpeningTheDocumentsOwnPathInAnyCaseOnlyActivatesIt) {
    const std::string source = WriteTempFile("source.htm", "<p>\r\n");
    WriteSettingString("file", "html", source);
    const std::string path = WriteTempFile("same.vrnl", "");
    StartApp();
    ASSERT_TRUE(theApp.OpenDocumentFile(path.c_str()));
    Click(IDC_CONVERT);
    std::string otherCase = path;
    ::CharUpperBuffA(otherCase.data(), static_cast<DWORD>(otherCase.size()));
    EXPECT_EQ(Document(), theApp.OpenDocumentFile(otherCase.c_str()));
    EXPECT_TRUE(IsEnabled(IDC_COPY));
    EXPECT_EQ(path, Document()->GetPathName().Str());
}

TEST_F(DocumentTest, SavingWritesAnEmptyFileAndNamesTheDocumentAfterIt) {
    const std::string path = WriteTempFile("saved.vrnl", "old bytes");
    StartApp();
    ASSERT_TRUE(Document()->DoSave(path.c_str()));
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(0u, data.nFileSizeLow);
    EXPECT_EQ(path, Document()->GetPathName().Str());
    EXPECT_EQ(FileTitle(path), Document()->GetTitle().Str());
    EXPECT_EQ(path, RecentFiles()[0]);
}

// The memory a shell drop hands over: a DROPFILES header, then the paths,
// each ended by a NUL, and one more NUL.
HDROP DropOf(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths)
        list += path + '\0';
    list += '\0';
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
    auto* pDrop = static_cast<DROPFILES*>(::GlobalLock(hMemory));
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = FALSE;
    std::memcpy(pDrop + 1, list.data(), list.size());
    ::GlobalUnlock(hMemory);
    return static_cast<HDROP>(hMemory);
}

TEST_F(DocumentTest, DroppedFilesOpenInTheirOrderAndTheLastStays) {
    const std::string first = WriteTempFile("first.vrnl", "");
    const std::string second = WriteTempFile("second.txt", "x");
    const std::string third = WriteTempFile("third.vrnl", "");
    StartApp();
    // The drop, as the shell posts it, reaching the frame's procedure.
    ::SendMessageA(Frame()->m_hWnd, WM_DROPFILES,
                   reinterpret_cast<WPARAM>(DropOf({first, second, third})), 0);
    EXPECT_EQ(third, Document()->GetPathName().Str());
    EXPECT_EQ((std::vector<std::string>{third, second, first, ""}), RecentFiles());
}

// The message boxes the framework shows during a call: how many, and the
// caption and all the texts of the last, taken by a timer that then presses
// a button of each.
TEST_F(DocumentTest, AFileThatCannotBeOpenedIsReportedWithItsPathAndChangesNothing) {
    const std::string path = TempPath("missing.vrnl");
    ::DeleteFileA(path.c_str());
    StartApp();
    CDocument* pResult = Document();
    MessageBoxProbe probe = WithMessageBox([&] { pResult = theApp.OpenDocumentFile(path.c_str()); });
    EXPECT_EQ(nullptr, pResult);
    EXPECT_TRUE(probe.seen);
    EXPECT_EQ("Varnelle", probe.caption);
    EXPECT_NE(std::string::npos, probe.texts.find(path)) << probe.texts;
    EXPECT_EQ("", Document()->GetPathName().Str());
    EXPECT_EQ(kUntitled, Document()->GetTitle().Str());
}

TEST_F(DocumentTest, AFileThatCannotBeWrittenIsReportedAndThePathAndTitleStay) {
    const std::string opened = WriteTempFile("opened.vrnl", "");
    // A folder stands where the file should be written.
    const std::string folder = TempPath("a folder.vrnl");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    StartApp();
    ASSERT_TRUE(theApp.OpenDocumentFile(opened.c_str()));
    BOOL saved = TRUE;
    MessageBoxProbe probe = WithMessageBox([&] { saved = Document()->DoSave(folder.c_str()); });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(probe.seen);
    EXPECT_EQ("Varnelle", probe.caption);
    EXPECT_NE(std::string::npos, probe.texts.find(folder)) << probe.texts;
    EXPECT_EQ(opened, Document()->GetPathName().Str());
    EXPECT_EQ(FileTitle(opened), Document()->GetTitle().Str());
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DocumentTest, SaveAsksForANameUnlessTheFileWasEmptyOrWrittenByTheDocument) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* savedAs;   // saved there first, as chosen in Save As
        const char* proposed;  // the save dialog's name; null: no dialog
    };
    const Case cases[] = {
        {"page.html", "<p>\r\n", nullptr, "page.vrnl"},
        {"setup.exe", std::string("MZ\x90\0\3\0", 6), nullptr, "setup.vrnl"},
        {"filled.vrnl", "bytes", nullptr, "filled.vrnl"},
        {"empty.vrnl", "", nullptr, nullptr},
        {"notes.txt", "kept", "chosen.vrnl", nullptr},
    };
    StartApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTempFile(c.name, c.bytes);
        ASSERT_TRUE(theApp.OpenDocumentFile(path.c_str()));
        std::string saved = path;
        if (c.savedAs) {
            saved = TempPath(c.savedAs);
            ASSERT_TRUE(Document()->DoSave(saved.c_str()));
        }
        MessageBoxProbe probe = WithMessageBox([&] { Document()->OnFileSave(); }, IDCANCEL);
        EXPECT_EQ(c.proposed != nullptr, probe.seen);
        if (c.proposed) {
            EXPECT_NE(std::string::npos, probe.texts.find(c.proposed)) << probe.texts;
        }
        EXPECT_EQ(c.bytes, FileBytes(path));
        if (c.savedAs) {
            EXPECT_EQ("", FileBytes(saved));
        }
        EXPECT_EQ(saved, Document()->GetPathName().Str());
    }
}

// The acknowledgements a DDE client window received. Only their arrival is
// counted: Wine passes one posted within a process on without its packed
// status and memory object; the end-to-end tests read the statuses from
// another process, as the shell is.
int g_ddeAnswers = 0;

LRESULT CALLBACK DdeClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DDE_ACK)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    ++g_ddeAnswers;
    return 0;
}

class DdeOpenTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DdeClientProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "DdeOpenTestClient";
        ::RegisterClassA(&wc);
        m_hClient = ::CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    wc.hInstance, nullptr);
        g_ddeAnswers = 0;
    }
    void TearDown() override {
        ::DestroyWindow(m_hClient);
        DocumentTest::TearDown();
    }

    // Sends the execute to the frame and takes in its answer.
    void Execute(const std::string& commands) {
        HGLOBAL hCommands = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, commands.size() + 1);
        std::memcpy(::GlobalLock(hCommands), commands.c_str(), commands.size() + 1);
        ::GlobalUnlock(hCommands);
        ::SendMessageA(Frame()->m_hWnd, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(m_hClient),
                       reinterpret_cast<LPARAM>(hCommands));
        PumpMessages();
    }
    static std::string Open(const std::string& path) { return "[open(\"" + path + "\")]"; }

    HWND m_hClient = nullptr;
};

TEST_F(DdeOpenTest, OpensWaitForIdleWorkAndNoneRunsInsideAnothersMessageBox) {
    const std::string first = WriteTempFile("first.vrnl", "");
    const std::string missing = TempPath("missing.vrnl");
    ::DeleteFileA(missing.c_str());
    const std::string last = WriteTempFile("last.vrnl", "");
    StartApp();
    theApp.GetDdeOpenServer().AcceptOpens();

    // Acknowledged at once, opened only by the main loop's idle work; the
    // same file asked for again, in any case, is opened once.
    std::string firstUpper = first;
    ::CharUpperBuffA(firstUpper.data(), static_cast<DWORD>(firstUpper.size()));
    Execute(Open(first) + Open(missing));
    Execute(Open(firstUpper));
    EXPECT_EQ(2, g_ddeAnswers);
    EXPECT_EQ("", Document()->GetPathName().Str());
    EXPECT_TRUE(theApp.OnIdle(1));
    EXPECT_EQ(first, Document()->GetPathName().Str());

    // Requests made while the not-found box is up wait until it is closed,
    // even when idle work runs meanwhile; the missing file is not asked
    // for twice.
    std::string pathUnderTheBox;
    MessageBoxProbe probe = WithMessageBox([&] { EXPECT_TRUE(theApp.OnIdle(1)); }, IDOK, [&] {
        Execute(Open(missing) + Open(last));
        theApp.OnIdle(1);
        pathUnderTheBox = Document()->GetPathName().Str();
    });
    EXPECT_EQ(1, probe.shown);
    EXPECT_NE(std::string::npos, probe.texts.find(missing)) << probe.texts;
    EXPECT_EQ(first, pathUnderTheBox);
    EXPECT_EQ(first, Document()->GetPathName().Str());

    probe = WithMessageBox([&] { EXPECT_FALSE(theApp.OnIdle(1)); });
    EXPECT_EQ(0, probe.shown);
    EXPECT_EQ(last, Document()->GetPathName().Str());
    EXPECT_EQ(3, g_ddeAnswers);
}

}  // namespace
}  // namespace gui
