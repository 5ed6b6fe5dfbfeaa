#include "flash_commands.h"

#include <string>
#include <utility>

#include "clipboard_text.h"
#include "framework/base/message_box.h"
#include "framework/base/resource_message.h"
#include "framework/docview/document.h"
#include "framework/frame/cmd_ui.h"
#include "framework/frame/frame_wnd.h"
#include "varnelle_messages.h"
#include "resource.h"
#include "varnelle_view.h"

namespace {

// Often enough for the status bar to count on smoothly.
constexpr UINT kPollMilliseconds = 100;

std::string Percent(std::uint64_t done, std::uint64_t total) {
    return std::to_string(total > 0 && done < total ? done * 100 / total : total > 0 ? 100 : 0);
}

std::uint64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

FlashCommands::~FlashCommands() {
    if (m_job.IsRunning())
        StopTimer();
}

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
    pCmdUI->Enable(!m_job.IsRunning() && !m_view.PagePath().empty());
}

void FlashCommands::OnUpdateBundle(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_job.IsRunning());
}

void FlashCommands::OnCopyProgmem() {
    const std::string path = m_view.PagePath();
    auto form = std::make_shared<FlashForm>();
    const std::uint64_t size = FileSize(path);
    Start(Command::CopyProgmem, [path, form, size](JobProgress& progress) {
        progress.total = size;
        *form = MakeProgmemForm(path, progress);
    });
    m_path = path;
    m_form = std::move(form);
}

void FlashCommands::OnCopyGzip() {
}

void FlashCommands::OnBundleFolder() {
}

bool FlashCommands::Start(Command command, BackgroundJob::Work work) {
    if (m_job.IsRunning() || !m_job.Start(std::move(work)))
        return false;
    m_command = command;
    m_startTick = ::GetTickCount64();
    ::SetTimer(m_view.m_hWnd, kJobTimer, kPollMilliseconds, nullptr);
    ShowProgress();
    return true;
}

void FlashCommands::StopTimer() {
    if (::IsWindow(m_view.m_hWnd))
        ::KillTimer(m_view.m_hWnd, kJobTimer);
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
    StopTimer();
    m_form.reset();
    ShowStatus(FormatResourceMessage(m_command == Command::BundleFolder ? MSG_BUNDLE_CANCELLED : MSG_COPY_CANCELLED));
    m_command = Command::None;
}

void FlashCommands::ShowProgress() {
    const std::string seconds = std::to_string((::GetTickCount64() - m_startTick) / 1000);
    switch (m_command) {
    case Command::CopyProgmem:
        ShowStatus(FormatResourceMessage(MSG_PROGMEM_WORKING, {Percent(m_job.Done(), m_job.Total()).c_str()}));
        break;
    case Command::CopyGzip:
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

void FlashCommands::Finish() {
    StopTimer();
    m_job.End();
    const Command command = std::exchange(m_command, Command::None);
    const std::shared_ptr<FlashForm> form = std::move(m_form);
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetIdleMessage();
    switch (command) {
    case Command::CopyProgmem:
        FinishCopy(*form, MSG_PROGMEM_COPIED);
        break;
    case Command::CopyGzip:
        FinishCopy(*form, MSG_GZIP_COPIED);
        break;
    case Command::BundleFolder:
    case Command::None:
        break;
    }
}

void FlashCommands::FinishCopy(FlashForm& form, DWORD nIDCopied) {
    if (!form.made) {
        ReportFileError(m_path.c_str(), form.readError, FALSE);
        return;
    }
    const std::string size = std::to_string(form.text.size());
    const BOOL copied = form.isUtf8 ? WriteClipboardUtf8Text(m_view.m_hWnd, std::move(form.text))
                                    : WriteClipboardText(m_view.m_hWnd, form.text);
    if (!copied) {
        AfxMessageBox(FormatResourceMessage(MSG_CANNOT_COPY, {size.c_str()}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ShowStatus(FormatResourceMessage(nIDCopied, {size.c_str()}));
}

void FlashCommands::ShowStatus(const char* text) {
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetMessageText(text);
}
