// FlashCommands: the commands of the form's context menu, which put a page
// into a sketch's flash: the page as a PROGMEM string and the file as a
// gzip array onto the clipboard, a web folder into one header file.
//
// Each is made on a worker thread while the status bar shows how far it
// has come; Esc stops it, leaving the clipboard and the files as they
// were. The view routes the commands here (OnCmdMsg) and drives the work
// with its timer.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "background_job.h"
#include "flash_outputs.h"
#include "framework/base/cmd_target.h"

struct FlashCommand;

// What the commands need of the form they serve.
class FlashCommandsForm {
public:
    // The window whose timer drives the work and which owns the clipboard.
    virtual HWND FormWindow() const = 0;
    // The file whose page the list shows; empty while it shows none.
    virtual const std::filesystem::path& PagePath() const = 0;
    // Shows the text in the status bar; nullptr shows its idle text.
    virtual void ShowStatus(const char* text) = 0;

protected:
    ~FlashCommandsForm() = default;
};

class FlashCommands : public CCmdTarget {
public:
    // The view's timer that looks at the work.
    static constexpr UINT_PTR kJobTimer = 2;

    explicit FlashCommands(FlashCommandsForm& form) : m_form(form) {}

    bool IsRunning() const { return m_job.IsRunning(); }
    // The folder command once its dialogs have answered: the folder's
    // header is made, then written to headerPath.
    void BundleFolder(const std::filesystem::path& folder, const std::filesystem::path& header);
    // Looks at the work when the timer fires: progress, or its end.
    void Poll();
    // Esc: drops the work; the status bar says so.
    void Cancel();

protected:
    const MessageMap* GetMessageMap() const override;

private:
    struct Made;

    void OnCopyProgmem();
    void OnCopyGzip();
    void OnBundleFolder();
    // The copies need a page in the list; no command starts while one runs.
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnUpdateBundle(CCmdUI* pCmdUI);

    bool Start(const FlashCommand& command, std::function<FlashOutput(JobProgress&)> make);
    void ShowProgress();
    void Finish();
    void FinishCopy(Made& made, DWORD nIDCopied);
    void FinishBundle(const FlashOutput& output);
    // The Japanese message box for why an output could not be made.
    void ReportProblem(const varnelle::flash::FlashProblem& problem);

    FlashCommandsForm& m_form;
    BackgroundJob m_job;
    const FlashCommand* m_pCommand = nullptr;  // the one running
    ULONGLONG m_startTick = 0;
    std::shared_ptr<Made> m_made;    // what the work makes
    std::filesystem::path m_header;  // where a bundle goes
};
