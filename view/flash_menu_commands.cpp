#include "flash_menu_commands.h"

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
#include "file_system.h"
#include "framework/frame/cmd_ui.h"
#include "percent.h"
#include "resource.h"
#include "utf16_text.h"
#include "varnelle_messages.h"

// What a command says while it works and once it has copied.
struct FlashCommand {
    DWORD nIDWorking;  // %1: the percent done, or the seconds taken by a work that cannot count
    bool countsPercent;
    DWORD nIDCopied;  // 0 for the bundle, which writes a file instead
};

namespace {

const FlashCommand kCopyProgmem{MSG_PROGMEM_WORKING, true, MSG_PROGMEM_COPIED};
const FlashCommand kCopyGzip{MSG_GZIP_WORKING, false, MSG_GZIP_COPIED};
const FlashCommand kBundleFolder{MSG_BUNDLE_WORKING, false, 0};

// Often enough for the status bar to count on smoothly.
constexpr UINT kPollMilliseconds = 100;

// The header the folder command proposes, as a sketch includes it.
constexpr char kHeaderName[] = "web_bundle.h";

// The system's error code behind an error, for the framework's file
// messages; 0 (a general message) for one that is no system error.
DWORD SystemErrorOf(const std::error_code& error) {
    if (error.category() == std::system_category())
        return static_cast<DWORD>(error.value());
    if (error == std::errc::no_such_file_or_directory)
        return ERROR_FILE_NOT_FOUND;
    if (error == std::errc::permission_denied)
        return ERROR_ACCESS_DENIED;
    return 0;
}

// The file holds exactly the pieces, one after the other, or is as it was;
// the error when it cannot be written.
std::error_code WriteWholeFile(const std::filesystem::path& path, const std::vector<std::string>& pieces) {
    varnelle::FileReplacement file;
    if (!file.Create(path))
        return file.Error();
    for (const std::string& piece : pieces) {
        if (!file.Write(piece))
            return file.Error();
    }
    return file.Commit() ? std::error_code() : file.Error();
}

DWORD ProblemMessage(varnelle::flash::FlashProblemKind kind) {
    using varnelle::flash::FlashProblemKind;
    switch (kind) {
    case FlashProblemKind::kNoFiles: return MSG_NO_FILES;
    case FlashProblemKind::kLargerThanFlash: return MSG_LARGER_THAN_FLASH;
    case FlashProblemKind::kCannotCompress: return MSG_CANNOT_COMPRESS;
    case FlashProblemKind::kSameUrlPath: return MSG_SAME_URL_PATH;
    case FlashProblemKind::kControlByteInName: return MSG_CONTROL_BYTE_IN_NAME;
    case FlashProblemKind::kUrlPathTooLong: return MSG_URL_PATH_TOO_LONG;
    default: return MSG_CANNOT_READ_FOLDER;
    }
}

// What the converter notes on its standard error about a bundle, in a word
// for the status bar: how many things were left out, a bundle too big for
// an AVR board's serving code to reach, and a request buffer large for an Uno.
CString NotesInAWord(const std::vector<varnelle::flash::FlashProblem>& notes) {
    CString words;
    size_t leftOut = 0;
    for (const varnelle::flash::FlashProblem& note : notes) {
        if (!varnelle::flash::IsWarning(note.kind))
            ++leftOut;
        else if (!note.names.empty())
            words += FormatResourceMessage(note.kind == varnelle::flash::FlashProblemKind::kBeyondNearFlash
                                               ? MSG_BUNDLE_BEYOND_AVR_REACH
                                               : MSG_BUNDLE_LARGE_REQUEST_BUFFER,
                                           {note.names[0].c_str()});
    }
    if (leftOut > 0)
        words += FormatResourceMessage(MSG_BUNDLE_LEFT_OUT, {std::to_string(leftOut).c_str()});
    return words;
}

}  // namespace

// The output, and for a copy its text made ready for the clipboard on the
// worker, so that the window only hands it over.
struct FlashCommands::Made {
    FlashOutput output;
    ClipboardTexts clipboard;
};

const MessageMap* FlashCommands::GetMessageMap() const {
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
    pCmdUI->Enable(!m_job.IsRunning() && !m_form.PagePath().empty());
}

void FlashCommands::OnUpdateBundle(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_job.IsRunning());
}

void FlashCommands::OnCopyProgmem() {
    const std::filesystem::path file = m_form.PagePath();
    Start(kCopyProgmem, [file](JobProgress& progress) { return MakeProgmemOutput(file, progress); });
}

void FlashCommands::OnCopyGzip() {
    const std::filesystem::path file = m_form.PagePath();
    Start(kCopyGzip, [file](JobProgress&) { return MakeGzipOutput(file); });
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
    saveDialog.m_ofn.lpstrInitialDir = sketchFolder;
    saveDialog.m_ofn.lpstrTitle = title;
    if (saveDialog.DoModal() == IDOK)
        BundleFolder(folder, std::filesystem::path(WideFromAnsi(saveDialog.GetPathName().Str())));
}

void FlashCommands::BundleFolder(const std::filesystem::path& folder, const std::filesystem::path& header) {
    if (Start(kBundleFolder,
              [folder, header](JobProgress& progress) { return MakeBundleOutput(folder, header, progress); }))
        m_header = header;
}

bool FlashCommands::Start(const FlashCommand& command, std::function<FlashOutput(JobProgress&)> make) {
    auto made = std::make_shared<Made>();
    const bool copies = command.nIDCopied != 0;
    if (!m_job.Start([made, make = std::move(make), copies](JobProgress& progress) {
            made->output = make(progress);
            if (copies && made->output.made)
                made->clipboard = ClipboardTexts(std::move(made->output.text), made->output.isUtf8);
        }))
        return false;
    m_pCommand = &command;
    m_made = std::move(made);
    m_startTick = ::GetTickCount64();
    ::SetTimer(m_form.FormWindow(), kJobTimer, kPollMilliseconds, nullptr);
    ShowProgress();
    return true;
}

void FlashCommands::Poll() {
    if (!m_job.IsRunning())
        return;
    if (m_job.HasEnded())
        Finish();
    else
        ShowProgress();
}

void FlashCommands::Cancel() {
    if (!m_job.IsRunning())
        return;
    m_job.Stop();
    ::KillTimer(m_form.FormWindow(), kJobTimer);
    m_made.reset();
    const bool copies = std::exchange(m_pCommand, nullptr)->nIDCopied != 0;
    m_form.ShowStatus(FormatResourceMessage(copies ? MSG_COPY_CANCELLED : MSG_BUNDLE_CANCELLED));
}

void FlashCommands::ShowProgress() {
    const std::uint64_t figure = m_pCommand->countsPercent ? PercentOf(m_job.Done(), m_job.Total())
                                                           : (::GetTickCount64() - m_startTick) / 1000;
    m_form.ShowStatus(FormatResourceMessage(m_pCommand->nIDWorking, {std::to_string(figure).c_str()}));
}

void FlashCommands::Finish() {
    ::KillTimer(m_form.FormWindow(), kJobTimer);
    m_job.Stop();
    const DWORD nIDCopied = std::exchange(m_pCommand, nullptr)->nIDCopied;
    const std::shared_ptr<Made> made = std::move(m_made);
    m_form.ShowStatus(nullptr);
    if (!made->output.made)
        ReportProblem(made->output.problem);
    else if (nIDCopied)
        FinishCopy(*made, nIDCopied);
    else
        FinishBundle(made->output);
}

void FlashCommands::FinishCopy(Made& made, DWORD nIDCopied) {
    const std::string size = std::to_string(made.clipboard.Size());
    if (!made.clipboard.Store(m_form.FormWindow())) {
        AfxMessageBox(FormatResourceMessage(MSG_CANNOT_COPY, {size.c_str()}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_form.ShowStatus(FormatResourceMessage(nIDCopied, {size.c_str()}));
}

void FlashCommands::FinishBundle(const FlashOutput& output) {
    const CString header = AnsiFromWide(m_header.wstring());
    if (const std::error_code error = WriteWholeFile(m_header, output.text)) {
        ReportFileError(header, SystemErrorOf(error), TRUE);
        return;
    }
    size_t bytes = 0;
    for (const std::string& piece : output.text)
        bytes += piece.size();
    const std::string size = std::to_string(bytes);
    m_form.ShowStatus(FormatResourceMessage(MSG_BUNDLE_WRITTEN, {header, size.c_str()}) + NotesInAWord(output.notes));
}

void FlashCommands::ReportProblem(const varnelle::flash::FlashProblem& problem) {
    const CString path = AnsiFromWide(problem.path.wstring());
    // A file, not a folder, that cannot be read gets the framework's file
    // message.
    if (problem.kind == varnelle::flash::FlashProblemKind::kCannotRead &&
        varnelle::KindOfPath(problem.path) != varnelle::PathKind::kFolder) {
        ReportFileError(path, SystemErrorOf(problem.error), FALSE);
        return;
    }
    const CString name = problem.names.empty() ? CString() : AnsiFromWide(varnelle::WideFromUtf8(problem.names[0]));
    AfxMessageBox(FormatResourceMessage(ProblemMessage(problem.kind), {path, name}), MB_OK | MB_ICONEXCLAMATION);
}
