/*
 * Runs the context menu's three commands, a PROGMEM copy, a gzip copy and a folder bundle, each on
 * one BackgroundJob so the window keeps answering. Start launches the worker with a Made result
 * that the worker and the window share through a shared_ptr, records the command and start tick,
 * and sets a timer on the view's window. Poll shows progress while the job runs and calls Finish
 * once it has ended. Finish then either hands the clipboard text over, writes the header file, or
 * reports the problem. Only one job runs at a time, and Cancel drops the window's share of the
 * result and forgets the job at once.
 */
#include "flash_commands.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "clipboard_text.h"
#include "framework/base/ansi_text.h"
#include "framework/base/message_box.h"
#include "framework/base/resource_message.h"
#include "framework/controls/file_dialog.h"
#include "framework/controls/folder_picker_dialog.h"
#include "framework/docview/document.h"
#include "framework/frame/cmd_ui.h"
#include "framework/frame/frame_wnd.h"
#include "header_file.h"
#include "resource.h"
#include "utf16_text.h"
#include "varnelle_messages.h"
#include "varnelle_view.h"

namespace {

// Often enough for the status bar to count on smoothly.
constexpr UINT kPollMilliseconds = 100;

// Whole percent of done over total. For example, 50 of 200 gives 25. Done at or past a known total
// gives 100, so the figure never shows more than 100. An unknown total (0) gives 0.
std::string Percent(std::uint64_t done, std::uint64_t total) {
    return std::to_string(total > 0 && done < total ? done * 100 / total : total > 0 ? 100 : 0);
}

// The header the folder command proposes, as a sketch includes it.
constexpr char kHeaderName[] = "web_bundle.h";

// True only when the path exists and is a directory; a path whose attributes cannot be read counts
// as no folder.
bool IsFolder(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The system's error code behind an error, for the framework's file
// messages; 0 (a general message) for one that is no system error.
DWORD SystemErrorOf(const std::error_code& error) {
    // A system-category value already is a Win32 code; generic codes are mapped only for the two
    // cases the file messages know.
    if (error.category() == std::system_category())
        return static_cast<DWORD>(error.value());
    if (error == std::errc::no_such_file_or_directory)
        return ERROR_FILE_NOT_FOUND;
    if (error == std::errc::permission_denied)
        return ERROR_ACCESS_DENIED;
    return 0;
}

// What the converter notes on its standard error about a bundle, in a word
// for the status bar: how many things were left out, and a bundle too big
// for an AVR board's serving code to reach.
CString NotesInAWord(const std::vector<varnelle::flash::FlashProblem>& notes) {
    CString words;
    size_t leftOut = 0;
    // Every note other than kBeyondNearFlash counts as one thing left out; a kBeyondNearFlash note
    // adds its own message naming its first name, and adds nothing when it has no names. For
    // example, two left-out notes and one beyond reach give the reach message followed by the
    // count 2.
    for (const varnelle::flash::FlashProblem& note : notes) {
        if (note.kind != varnelle::flash::FlashProblemKind::kBeyondNearFlash)
            ++leftOut;
        else if (!note.names.empty())
            words += FormatResourceMessage(MSG_BUNDLE_BEYOND_AVR_REACH, {note.names[0].c_str()});
    }
    if (leftOut > 0)
        words += FormatResourceMessage(MSG_BUNDLE_LEFT_OUT, {std::to_string(leftOut).c_str()});
    return words;
}

// The size comes from the file's attributes, with the high and low halves joined into 64 bits; it
// is 0 when they cannot be read, which leaves the progress total unknown.
std::uint64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

// A running job loses its timer so that no tick is left pending for this object; the job itself is
// asked to stop by BackgroundJob's destructor.
FlashCommands::~FlashCommands() {
    if (m_job.IsRunning())
        StopTimer();
}

const MessageMap* FlashCommands::GetMessageMap() const {
    // Built once on the first call and chained to CCmdTarget's map; both copy commands share one
    // enable rule.
    static const MessageMapEntry entries[] = {
        CommandEntry<&FlashCommands::OnCopyProgmem>(ID_COPY_PROGMEM),
        CommandEntry<&FlashCommands::OnCopyGzip>(ID_COPY_GZIP),
        CommandEntry<&FlashCommands::OnBundleFolder>(ID_BUNDLE_FOLDER),
        UpdateEntry<&FlashCommands::OnUpdateCopy>(ID_COPY_PROGMEM, ID_COPY_GZIP),
        UpdateEntry<&FlashCommands::OnUpdateBundle>(ID_BUNDLE_FOLDER),
    };
    static const MessageMap map = MakeMessageMap(CCmdTarget::GetMessageMap(), entries);
    return &map;
}

void FlashCommands::OnUpdateCopy(CCmdUI* pCmdUI) {
    // Copies need a page path, and every command is greyed while a job runs, since Start refuses a
    // second one.
    pCmdUI->Enable(!m_job.IsRunning() && !m_view.PagePath().empty());
}

void FlashCommands::OnUpdateBundle(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_job.IsRunning());
}

// The form, and for a copy its text made ready for the clipboard on the
// worker, so that the window only hands it over.
struct FlashCommands::Made {
    FlashForm form;
    ClipboardTexts clipboard;

    // Clipboard blocks are made only for a made form, so a failed form leaves clipboard not ready.
    void PrepareCopy() {
        if (form.made)
            clipboard = ClipboardTexts(std::move(form.text), form.isUtf8);
    }
};

// The size is read on the window's thread and set as the total before converting, so the first
// poll can already show a percent. The path and made are captured by value, so the worker never
// touches the view.
void FlashCommands::OnCopyProgmem() {
    const std::string path = m_view.PagePath();
    const std::uint64_t size = FileSize(path);
    auto made = std::make_shared<Made>();
    // m_made is kept only when the job really started; otherwise made goes with this call.
    if (Start(Command::CopyProgmem, [path, made, size](JobProgress& progress) {
            progress.total = size;
            made->form = MakeProgmemForm(path, progress);
            made->PrepareCopy();
        }))
        m_made = std::move(made);
}

void FlashCommands::OnCopyGzip() {
    const std::filesystem::path file(WideFromAnsi(m_view.PagePath()));
    auto made = std::make_shared<Made>();
    if (Start(Command::CopyGzip, [file, made](JobProgress&) {
            made->form = MakeGzipForm(file);
            made->PrepareCopy();
        }))
        m_made = std::move(made);
}

void FlashCommands::OnBundleFolder() {
    CFolderPickerDialog folderDialog;
    folderDialog.SetTitle(FormatResourceMessage(MSG_PICK_FOLDER_TITLE));
    if (folderDialog.DoModal() != IDOK)
        return;
    const std::filesystem::path folder(folderDialog.GetFolderPathW());
    // A sketch keeps its web folder beside it, so the header is proposed
    // there, not inside the folder it is made of.
    const CString sketchFolder = AnsiFromWide(folder.parent_path().wstring());
    const CString title = FormatResourceMessage(MSG_SAVE_HEADER_TITLE);
    CFileDialog saveDialog(FALSE, "h", kHeaderName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                           FormatResourceMessage(MSG_HEADER_FILTER));
    // lpstrInitialDir and lpstrTitle point into these CStrings, which must outlive DoModal.
    saveDialog.m_ofn.lpstrInitialDir = sketchFolder;
    saveDialog.m_ofn.lpstrTitle = title;
    if (saveDialog.DoModal() == IDOK)
        BundleFolder(folder, WideFromAnsi(saveDialog.GetPathName().Str()));
}

void FlashCommands::BundleFolder(const std::filesystem::path& folder, const std::wstring& headerPath) {
    auto made = std::make_shared<Made>();
    const std::filesystem::path header(headerPath);
    if (Start(Command::BundleFolder,
              [folder, header, made](JobProgress& progress) { made->form = MakeBundleForm(folder, header, progress); })) {
        // The header path is kept only for a started job; FinishBundle writes there later, on the
        // window's thread.
        m_made = std::move(made);
        m_headerPath = headerPath;
    }
}

// On success the command, start tick and timer are set, and progress is shown at once, so the
// status bar changes before the first tick.
bool FlashCommands::Start(Command command, BackgroundJob::Work work) {
    if (m_job.IsRunning() || !m_job.Start(std::move(work)))
        return false;
    m_command = command;
    m_startTick = ::GetTickCount64();
    ::SetTimer(m_view.m_hWnd, kJobTimer, kPollMilliseconds, nullptr);
    ShowProgress();
    return true;
}

// The window may already be gone when this object is destroyed, so the timer is killed only on a
// live window.
void FlashCommands::StopTimer() {
    if (::IsWindow(m_view.m_hWnd))
        ::KillTimer(m_view.m_hWnd, kJobTimer);
}

// A tick arriving after Cancel or Finish finds no job and does nothing.
void FlashCommands::Poll() {
    if (!m_job.IsRunning())
        return;
    if (m_job.HasEnded())
        Finish();
    else
        ShowProgress();
}

// The worker's lambda holds its own share of Made until it returns, so resetting m_made here only
// drops the result. The message is chosen before m_command is cleared.
void FlashCommands::Cancel() {
    if (!m_job.IsRunning())
        return;
    m_job.Stop();
    StopTimer();
    m_made.reset();
    ShowStatus(FormatResourceMessage(m_command == Command::BundleFolder ? MSG_BUNDLE_CANCELLED : MSG_COPY_CANCELLED));
    m_command = Command::None;
}

void FlashCommands::ShowProgress() {
    // Whole seconds since Start; for example, 2500 ms shows 2.
    const std::string seconds = std::to_string((::GetTickCount64() - m_startTick) / 1000);
    switch (m_command) {
    case Command::CopyProgmem:
        ShowStatus(FormatResourceMessage(MSG_PROGMEM_WORKING, {Percent(m_job.Done(), m_job.Total()).c_str()}));
        break;
    case Command::CopyGzip:
        // The gzip form counts nothing, so Done and Total both stay 0 and the seconds message is
        // shown.
        if (m_job.Done() < m_job.Total())
            ShowStatus(FormatResourceMessage(MSG_GZIP_READING, {Percent(m_job.Done(), m_job.Total()).c_str()}));
        else
            ShowStatus(FormatResourceMessage(MSG_GZIP_WORKING, {seconds.c_str()}));
        break;
    case Command::BundleFolder:
        ShowStatus(FormatResourceMessage(MSG_BUNDLE_WORKING, {seconds.c_str()}));
        break;
    case Command::None:
        break;
    }
}

// The command and result are taken out and cleared before any report, so this object is idle again
// even while a message box is up; the frame's idle message replaces the progress text.
void FlashCommands::Finish() {
    StopTimer();
    m_job.End();
    const Command command = std::exchange(m_command, Command::None);
    const std::shared_ptr<Made> made = std::move(m_made);
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetIdleMessage();
    // A form that was not made carries its problem, which is reported instead of any result.
    if (!made->form.made) {
        ReportProblem(made->form.problem);
        return;
    }
    switch (command) {
    case Command::CopyProgmem:
        FinishCopy(*made, MSG_PROGMEM_COPIED);
        break;
    case Command::CopyGzip:
        FinishCopy(*made, MSG_GZIP_COPIED);
        break;
    case Command::BundleFolder:
        FinishBundle(made->form);
        break;
    case Command::None:
        break;
    }
}

// The size, which is the CF_TEXT byte count without its NUL, is read before Store hands the blocks
// over. A clipboard that is not ready or that refuses the blocks gets a message box.
void FlashCommands::FinishCopy(Made& made, DWORD nIDCopied) {
    const std::string size = std::to_string(made.clipboard.Size());
    if (!made.clipboard.Store(m_view.m_hWnd)) {
        AfxMessageBox(FormatResourceMessage(MSG_CANNOT_COPY, {size.c_str()}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ShowStatus(FormatResourceMessage(nIDCopied, {size.c_str()}));
}

void FlashCommands::FinishBundle(const FlashForm& form) {
    const CString header = AnsiFromWide(m_headerPath);
    // A nonzero result is the system's error code, shown through the framework's file message.
    if (const DWORD error = WriteWholeFile(m_headerPath, form.text)) {
        ReportFileError(header, error, TRUE);
        return;
    }
    // The written size is the sum of the pieces, and the notes' summary follows the written
    // message.
    size_t bytes = 0;
    for (const std::string& piece : form.text)
        bytes += piece.size();
    const std::string size = std::to_string(bytes);
    ShowStatus(FormatResourceMessage(MSG_BUNDLE_WRITTEN, {header, size.c_str()}) + NotesInAWord(form.notes));
}

void FlashCommands::ReportProblem(const varnelle::flash::FlashProblem& problem) {
    using varnelle::flash::FlashProblemKind;
    const CString path = AnsiFromWide(problem.path.wstring());
    std::vector<CString> names;
    for (const std::string& name : problem.names)
        names.push_back(AnsiFromWide(varnelle::WideFromUtf8(name)));
    // Keeps only the first name, or adds an empty one when there are none, so names[0] can always
    // be passed.
    names.resize(1);
    DWORD nID = 0;
    switch (problem.kind) {
    case FlashProblemKind::kCannotRead:
        // A path that cannot be read and is no folder gets the framework's file message with the
        // system's code.
        if (!IsFolder(problem.path)) {
            ReportFileError(path, SystemErrorOf(problem.error), FALSE);
            return;
        }
        nID = MSG_CANNOT_READ_FOLDER;
        break;
    case FlashProblemKind::kNotAFolder: nID = MSG_CANNOT_READ_FOLDER; break;
    case FlashProblemKind::kNoFiles: nID = MSG_NO_FILES; break;
    case FlashProblemKind::kTooLarge: nID = MSG_TOO_LARGE; break;
    case FlashProblemKind::kCannotCompress: nID = MSG_CANNOT_COMPRESS; break;
    case FlashProblemKind::kSameUrlPath: nID = MSG_SAME_URL_PATH; break;
    case FlashProblemKind::kControlByteInName: nID = MSG_CONTROL_BYTE_IN_NAME; break;
    // Any other kind falls back to the folder message.
    default: nID = MSG_CANNOT_READ_FOLDER; break;
    }
    AfxMessageBox(FormatResourceMessage(nID, {path, names[0]}), MB_OK | MB_ICONEXCLAMATION);
}

void FlashCommands::ShowStatus(const char* text) {
    // Nothing is shown when the view has no parent frame.
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetMessageText(text);
}
