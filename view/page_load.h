// PageLoad: puts a source file's page, or its conversion, into the form's
// list.
//
// A page that the list box takes quickly is put in at once. A bigger one is
// read and added in steps on a timer, each a fraction of a second, so that
// the window keeps answering; the frame's status bar shows how far it has
// come. Stopping it (Esc) or a read error leaves the list empty and says
// so, so that a part of a page is never shown as if it were the whole.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "line_list_box.h"
#include "source_page_reader.h"

// What the loader needs of the form it loads into.
class PageLoadForm {
public:
    virtual CLineListBox& PageList() = 0;
    // Whether the convert and the copy button take clicks.
    virtual void EnableConvert(BOOL bEnable) = 0;
    virtual void EnableCopy(BOOL bEnable) = 0;
    // Shows the text in the status bar; nullptr shows its idle text.
    virtual void ShowStatus(const char* text) = 0;
    // Starts or stops the timer whose ticks are to call Step.
    virtual void RunStepTimer(bool bRun) = 0;

protected:
    ~PageLoadForm() = default;
};

class PageLoad {
public:
    explicit PageLoad(PageLoadForm& form) : m_form(form) {}
    PageLoad(const PageLoad&) = delete;
    PageLoad& operator=(const PageLoad&) = delete;

    // Loads the file, replacing a load still running; false, with nothing
    // changed, when the file cannot be opened or a small one cannot be
    // read. A small file that cannot be read after a load in steps was
    // replaced leaves the list empty, with nothing to convert, and says so.
    // fileSize sets how it is loaded and how progress is counted.
    bool Start(const std::filesystem::path& path, std::uint64_t fileSize);
    // Shows the converted lines, all selected, then enables the copy
    // button.
    void ShowConverted(varnelle::SourcePage converted);
    bool IsRunning() const { return m_state != State::Idle; }
    void Step();
    // Stops a running load: the list is emptied and the status bar says so.
    void Cancel();
    // The file whose page the list shows, read or converted; empty while
    // the list shows no whole page.
    const std::filesystem::path& PagePath() const { return m_pagePath; }

private:
    enum class State { Idle, Reading, Adding };

    void Stop(DWORD nIDMessage);
    // Empties the list, with nothing to convert or copy, and says why.
    void ShowNoPage(DWORD nIDMessage);
    void BeginSteps(State state);
    void EndSteps();
    // Puts the page into the list, in one go when the list box takes it
    // quickly.
    void Show(varnelle::SourcePage page, bool bConverted);
    void StartAdding(varnelle::SourcePage page, bool bConverted);
    void ShowProgress(DWORD nIDMessage, std::uint64_t done, std::uint64_t total);

    PageLoadForm& m_form;
    std::unique_ptr<varnelle::SourcePageReader> m_reader;
    std::uint64_t m_fileSize = 0;
    State m_state = State::Idle;
    bool m_bConverted = false;  // the lines being added are a conversion
    std::filesystem::path m_pagePath;
    std::filesystem::path m_loadingPath;  // the file of the page being put in
};
