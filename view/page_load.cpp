#include "page_load.h"

#include <limits>
#include <string>
#include <utility>

#include "framework/frame/frame_wnd.h"
#include "resource.h"
#include "framework/base/resource_string.h"
#include "varnelle_view.h"

namespace {

// A file up to this size is read in one go: well under a second.
constexpr std::uint64_t kReadAtOnceBytes = 4 * 1024 * 1024;
// A page of up to this many entries is added to the list in one go.
constexpr size_t kEntriesAddedAtOnce = 50000;
// The work one step does before the window handles its messages again.
constexpr ULONGLONG kStepMilliseconds = 100;
constexpr std::size_t kBytesReadBetweenClockLooks = 1024 * 1024;

}  // namespace

PageLoad::~PageLoad() {
    if (IsRunning() && ::IsWindow(m_view.m_hWnd))
        ::KillTimer(m_view.m_hWnd, kStepTimer);
}

bool PageLoad::Start(const std::string& path, std::uint64_t fileSize) {
    auto reader = std::make_unique<varnelle::SourcePageReader>();
    if (!reader->Open(path))
        return false;
    if (IsRunning())
        EndSteps();
    m_reader = std::move(reader);
    m_fileSize = fileSize;
    m_loadingPath = path;
    if (fileSize > kReadAtOnceBytes) {
        m_view.m_listLines.Clear();
        m_pagePath.clear();
        BeginSteps(State::Reading);
        ShowProgress(IDS_LOAD_READING, 0, m_fileSize);
        return true;
    }
    m_reader->ReadMore(std::numeric_limits<std::size_t>::max());
    // A page cut by a read error is treated as a file that cannot be opened.
    const bool failed = m_reader->Failed();
    varnelle::SourcePage page = m_reader->TakePage();
    m_reader.reset();
    if (failed)
        return false;
    if (page.lines.size() <= kEntriesAddedAtOnce) {
        m_view.m_listLines.SetEntries(std::move(page), FALSE);
        m_view.m_btnCopy.EnableWindow(FALSE);
        m_pagePath = path;
        return true;
    }
    StartAdding(std::move(page), false);
    return true;
}

void PageLoad::ShowConverted(varnelle::SourcePage converted) {
    if (IsRunning())
        EndSteps();
    m_loadingPath = m_pagePath;
    if (converted.lines.size() <= kEntriesAddedAtOnce) {
        m_view.m_listLines.SetEntries(std::move(converted), TRUE);
        m_view.m_btnCopy.EnableWindow(TRUE);
        return;
    }
    StartAdding(std::move(converted), true);
}

void PageLoad::Step() {
    const ULONGLONG deadline = ::GetTickCount64() + kStepMilliseconds;
    if (m_state == State::Reading) {
        bool read = false;
        do {
            read = m_reader->ReadMore(kBytesReadBetweenClockLooks);
        } while (!read && ::GetTickCount64() < deadline);
        if (read && m_reader->Failed())
            Cancel();  // never a cut page that looks whole
        else if (read)
            StartAdding(m_reader->TakePage(), false);
        else
            ShowProgress(IDS_LOAD_READING, m_reader->BytesRead(), m_fileSize);
        return;
    }
    if (m_state != State::Adding)
        return;
    CLineListBox& list = m_view.m_listLines;
    if (list.AddEntriesUntil(deadline)) {
        list.EndEntries(m_bConverted ? TRUE : FALSE);
        EndSteps();
        m_pagePath = m_loadingPath;
        if (m_bConverted)
            m_view.m_btnCopy.EnableWindow(TRUE);
        if (CFrameWnd* pFrame = m_view.GetParentFrame())
            pFrame->SetIdleMessage();
        return;
    }
    ShowProgress(IDS_LOAD_ADDING, list.EntriesAdded(), list.EntriesToAdd());
}

void PageLoad::Cancel() {
    if (!IsRunning())
        return;
    EndSteps();
    m_view.m_listLines.Clear();
    m_pagePath.clear();
    ShowStatus(LoadResourceString(IDS_LOAD_CANCELLED));
}

void PageLoad::BeginSteps(State state) {
    const bool running = IsRunning();
    m_state = state;
    if (running)
        return;  // reading goes on to adding
    // The list is no page yet: nothing to convert or copy until it is.
    m_view.m_btnCopy.EnableWindow(FALSE);
    // A disabled button that had the focus would leave no window with it,
    // and Esc would reach no part of the form.
    HWND hFocus = ::GetFocus();
    if (hFocus == m_view.m_btnConvert.m_hWnd || hFocus == m_view.m_btnCopy.m_hWnd)
        ::SetFocus(m_view.m_listLines.m_hWnd);
    m_view.m_btnConvert.EnableWindow(FALSE);
    // A timer's message comes only when no input or painting waits, so the
    // window answers between any two steps.
    ::SetTimer(m_view.m_hWnd, kStepTimer, USER_TIMER_MINIMUM, nullptr);
}

void PageLoad::EndSteps() {
    ::KillTimer(m_view.m_hWnd, kStepTimer);
    m_state = State::Idle;
    m_reader.reset();
    m_view.m_btnConvert.EnableWindow(TRUE);
}

void PageLoad::StartAdding(varnelle::SourcePage page, bool bConverted) {
    m_reader.reset();
    m_bConverted = bConverted;
    m_view.m_listLines.BeginEntries(std::move(page));
    m_pagePath.clear();
    BeginSteps(State::Adding);
    ShowProgress(IDS_LOAD_ADDING, 0, m_view.m_listLines.EntriesToAdd());
}

void PageLoad::ShowProgress(UINT nIDFormat, std::uint64_t done, std::uint64_t total) {
    const std::uint64_t percent = total > 0 && done < total ? done * 100 / total : total > 0 ? 100 : 0;
    ShowStatus(FormatResourceString(nIDFormat, std::to_string(percent).c_str()));
}

void PageLoad::ShowStatus(const char* text) {
    if (CFrameWnd* pFrame = m_view.GetParentFrame())
        pFrame->SetMessageText(text);
}
