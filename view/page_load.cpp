#include "page_load.h"

#include <limits>
#include <string>
#include <utility>

#include "framework/base/resource_message.h"
#include "percent.h"
#include "varnelle_messages.h"

namespace {

// A file up to this size is read in one go: well under a second.
constexpr std::uint64_t kReadAtOnceBytes = 4 * 1024 * 1024;
// A page of up to this many entries is added to the list in one go.
constexpr size_t kEntriesAddedAtOnce = 50000;
// The work one step does before the window handles its messages again.
constexpr ULONGLONG kStepMilliseconds = 100;
constexpr std::uint64_t kBytesReadBetweenClockLooks = 1024 * 1024;

}  // namespace

bool PageLoad::Start(const std::filesystem::path& path, std::uint64_t fileSize) {
    auto reader = std::make_unique<varnelle::SourcePageReader>();
    if (!reader->Open(path))
        return false;
    // Ending a load in steps leaves part of its page in the list.
    const bool cutsAPage = IsRunning();
    if (cutsAPage)
        EndSteps();
    m_reader = std::move(reader);
    m_fileSize = fileSize;
    m_loadingPath = path;
    if (fileSize > kReadAtOnceBytes) {
        m_form.PageList().Clear();
        m_pagePath.clear();
        BeginSteps(State::Reading);
        ShowProgress(MSG_LOAD_READING, 0, m_fileSize);
        return true;
    }
    m_reader->ReadMore(std::numeric_limits<std::uint64_t>::max());
    // A page cut by a read error is treated as a file that cannot be opened.
    const bool failed = m_reader->Failed();
    varnelle::SourcePage page = m_reader->TakePage();
    m_reader.reset();
    if (failed) {
        if (cutsAPage)
            ShowNoPage(MSG_LOAD_READ_FAILED);
        return false;
    }
    Show(std::move(page), false);
    return true;
}

void PageLoad::ShowConverted(varnelle::SourcePage converted) {
    if (IsRunning())
        EndSteps();
    m_loadingPath = m_pagePath;
    Show(std::move(converted), true);
}

void PageLoad::Show(varnelle::SourcePage page, bool bConverted) {
    if (page.lines.size() > kEntriesAddedAtOnce) {
        StartAdding(std::move(page), bConverted);
        return;
    }
    m_form.PageList().SetEntries(std::move(page), bConverted ? TRUE : FALSE);
    m_form.EnableCopy(bConverted ? TRUE : FALSE);
    m_pagePath = m_loadingPath;
}

void PageLoad::Step() {
    const ULONGLONG deadline = ::GetTickCount64() + kStepMilliseconds;
    if (m_state == State::Reading) {
        bool read = false;
        do {
            read = m_reader->ReadMore(kBytesReadBetweenClockLooks);
        } while (!read && ::GetTickCount64() < deadline);
        if (read && m_reader->Failed())
            Stop(MSG_LOAD_READ_FAILED);  // never a cut page that looks whole
        else if (read)
            StartAdding(m_reader->TakePage(), false);
        else
            ShowProgress(MSG_LOAD_READING, m_reader->BytesRead(), m_fileSize);
        return;
    }
    if (m_state != State::Adding)
        return;
    CLineListBox& list = m_form.PageList();
    if (list.AddEntriesUntil(deadline)) {
        list.EndEntries(m_bConverted ? TRUE : FALSE);
        EndSteps();
        m_pagePath = m_loadingPath;
        if (m_bConverted)
            m_form.EnableCopy(TRUE);
        m_form.ShowStatus(nullptr);
        return;
    }
    ShowProgress(MSG_LOAD_ADDING, list.EntriesAdded(), list.EntriesToAdd());
}

void PageLoad::Cancel() {
    Stop(MSG_LOAD_CANCELLED);
}

void PageLoad::Stop(DWORD nIDMessage) {
    if (!IsRunning())
        return;
    EndSteps();
    m_form.PageList().Clear();
    m_pagePath.clear();
    m_form.ShowStatus(FormatResourceMessage(nIDMessage));
}

void PageLoad::ShowNoPage(DWORD nIDMessage) {
    m_form.PageList().Clear();
    m_pagePath.clear();
    m_form.EnableCopy(FALSE);
    m_form.EnableConvert(FALSE);
    m_form.ShowStatus(FormatResourceMessage(nIDMessage));
}

void PageLoad::BeginSteps(State state) {
    const bool running = IsRunning();
    m_state = state;
    if (running)
        return;  // reading goes on to adding
    // The list is no page yet: nothing to convert or copy until it is.
    m_form.EnableCopy(FALSE);
    m_form.EnableConvert(FALSE);
    m_form.RunStepTimer(true);
}

void PageLoad::EndSteps() {
    m_form.RunStepTimer(false);
    m_state = State::Idle;
    m_reader.reset();
    m_form.EnableConvert(TRUE);
}

void PageLoad::StartAdding(varnelle::SourcePage page, bool bConverted) {
    m_reader.reset();
    m_bConverted = bConverted;
    m_form.PageList().BeginEntries(std::move(page));
    m_pagePath.clear();
    BeginSteps(State::Adding);
    ShowProgress(MSG_LOAD_ADDING, 0, m_form.PageList().EntriesToAdd());
}

void PageLoad::ShowProgress(DWORD nIDMessage, std::uint64_t done, std::uint64_t total) {
    m_form.ShowStatus(FormatResourceMessage(nIDMessage, {std::to_string(PercentOf(done, total)).c_str()}));
}
