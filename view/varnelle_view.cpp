#include "varnelle_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clipboard_export.h"
#include "clipboard_text.h"
#include "flash_input.h"
#include "framework/base/ansi_text.h"
#include "framework/base/data_exchange.h"
#include "framework/controls/file_dialog.h"
#include "framework/frame/frame_wnd.h"
#include "line_converter.h"
#include "framework/base/message_box.h"
#include "framework/base/resource_message.h"
#include "resource.h"
#include "source_reader.h"
#include "uno_warning.h"
#include "utf16_text.h"
#include "varnelle_messages.h"
#include "framework/application/win_app.h"

namespace {

constexpr char kFileSection[] = "file";
constexpr char kFileEntry[] = "html";
constexpr char kModeSection[] = "mode";
constexpr char kModeEntry[] = "convert";

// The hourglass for as long as the object lives, while the form is busy and
// takes no input.
class WaitCursor {
public:
    WaitCursor() : m_hPrevious(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hPrevious); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_hPrevious;
};

constexpr std::uint64_t kMegabyte = 1024 * 1024;

// A size in whole megabytes, rounded, as the form's messages give it.
std::string Megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + kMegabyte / 2) / kMegabyte);
}

bool AskToLoadHugePage(std::uint64_t size) {
    const CString question = FormatResourceMessage(MSG_LOAD_HUGE_PAGE, {Megabytes(size).c_str()});
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

constexpr UINT_PTR kLoadStepTimer = 1;

// A copied text longer than this goes to the clipboard without the edit
// box.
constexpr size_t kLargestShownCopy = kMegabyte;

size_t SelectedTextSize(const varnelle::LineList& entries, const std::vector<bool>& selected) {
    size_t size = 0;
    for (size_t i = 0; i < entries.size() && i < selected.size(); ++i)
        size += selected[i] ? entries[i].size() + 1 : 0;
    return size;
}

}  // namespace

const CRuntimeClass CVarnelleView::kRuntimeClass = MakeRuntimeClass<CVarnelleView>("CVarnelleView");

CVarnelleView::CVarnelleView()
    : CFormView(IDD_CONVERTER_FORM),
      m_strSourcePath(AfxGetApp()->GetProfileString(kFileSection, kFileEntry, "")),
      m_nConvertMode(static_cast<int>(AfxGetApp()->GetProfileInt(kModeSection, kModeEntry, 0))) {}

CVarnelleView::~CVarnelleView() {
    AfxGetApp()->WriteProfileString(kFileSection, kFileEntry, m_strSourcePath);
    AfxGetApp()->WriteProfileInt(kModeSection, kModeEntry, m_nConvertMode);
}

const MessageMap* CVarnelleView::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        CommandEntry<&CVarnelleView::OnBrowse>(IDC_BROWSE, BN_CLICKED),
        CommandEntry<&CVarnelleView::OnConvert>(IDC_CONVERT, BN_CLICKED),
        CommandEntry<&CVarnelleView::OnCopyToClipboard>(IDC_COPY, BN_CLICKED),
        CommandEntry<&CVarnelleView::OnModeString>(IDC_MODE_STRING, BN_CLICKED),
        CommandEntry<&CVarnelleView::OnModeChar>(IDC_MODE_CHAR, BN_CLICKED),
        MessageEntry<WM_TIMER, &CVarnelleView::OnTimer>(),
        MessageEntry<WM_CONTEXTMENU, &CVarnelleView::OnContextMenu>(),
    };
    static const MessageMap map = MakeMessageMap(CFormView::GetMessageMap(), entries);
    return &map;
}

void CVarnelleView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOURCE_PATH, m_editSourcePath);
    DDX_Control(pDX, IDC_CONVERT, m_btnConvert);
    DDX_Control(pDX, IDC_LINE_LIST, m_listLines.Window());
    DDX_Control(pDX, IDC_COPY, m_btnCopy);
    DDX_Control(pDX, IDC_CLIP_TEXT, m_editClipText);
    DDX_Control(pDX, IDC_MODE_STRING, m_radioString);
    DDX_Control(pDX, IDC_MODE_CHAR, m_radioChar);
}

void CVarnelleView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout(TRUE);
    ResizeParentToFit(TRUE);
    if (!m_clipTextMenu.m_hWnd) {
        // The box shows a UTF-8 page's characters as they are, which an
        // ANSI edit control cannot hold; once bound, it opens the form's
        // context menu too.
        if (const HWND hBox = RemakeAsUnicodeControl(m_editClipText.m_hWnd)) {
            m_editClipText.Detach();
            m_editClipText.Attach(hBox);
        }
        m_clipTextMenu.SubclassWindow(m_editClipText.m_hWnd);
    }

    m_btnCopy.EnableWindow(FALSE);
    m_editSourcePath.SetWindowText(m_strSourcePath);
    if (!m_strSourcePath.IsEmpty())
        LoadSourceFile(this, m_strSourcePath);
    ShowConvertMode();
}

BOOL CVarnelleView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        if (m_pageLoad.IsRunning()) {
            m_pageLoad.Cancel();
            return TRUE;
        }
        if (m_flashCommands.IsRunning()) {
            m_flashCommands.Cancel();
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

BOOL CVarnelleView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    return m_flashCommands.OnCmdMsg(nID, nCode, pCmdUI) || CFormView::OnCmdMsg(nID, nCode, pCmdUI);
}

void CVarnelleView::OnTimer(WPARAM nIDEvent, LPARAM) {
    if (nIDEvent == FlashCommands::kJobTimer) {
        m_flashCommands.Poll();
    } else if (nIDEvent == kLoadStepTimer) {
        m_pageLoad.Step();
        // A conversion put in in steps is all selected once it is in.
        if (!m_pageLoad.IsRunning() && m_btnCopy.IsWindowEnabled())
            WarnIfTooBigForUno(std::vector<bool>(m_listLines.Entries().size(), true));
    }
}

void CVarnelleView::OnContextMenu(WPARAM wParam, LPARAM lParam) {
    const HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (hWnd == m_listLines.m_hWnd || hWnd == m_editClipText.m_hWnd)
        TrackLineMenu(GetParentFrame(), hWnd, lParam);
}

void CVarnelleView::WarnIfTooBigForUno(const std::vector<bool>& selected) {
    const CString warning = UnoWarning(m_listLines.Entries(), selected, m_nConvertedMode);
    if (!warning.IsEmpty())
        ShowStatus(warning);
}

void CVarnelleView::RunStepTimer(bool bRun) {
    // A timer's message comes only when no input or painting waits, so the
    // window answers between any two steps.
    if (bRun)
        ::SetTimer(m_hWnd, kLoadStepTimer, USER_TIMER_MINIMUM, nullptr);
    else
        ::KillTimer(m_hWnd, kLoadStepTimer);
}

void CVarnelleView::EnableButton(CButton& button, BOOL bEnable) {
    // A disabled button that had the focus would leave no window with it,
    // and Esc would reach no part of the form.
    if (!bEnable && ::GetFocus() == button.m_hWnd)
        ::SetFocus(m_listLines.m_hWnd);
    button.EnableWindow(bEnable);
}

void CVarnelleView::ShowStatus(const char* text) {
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    if (text)
        pFrame->SetMessageText(text);
    else
        pFrame->SetIdleMessage();
}

void CVarnelleView::OnBrowse() {
    CFileDialog dialog(TRUE, "htm;html;css;js", "*.htm;*.html;*.css;*.js",
                       OFN_FILEMUSTEXIST | OFN_SHOWHELP,
                       "html,css,js file(*.html)|*.htm;*.html;*.css;*.js||", nullptr, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    m_strSourcePath = dialog.GetPathName();
    m_editSourcePath.SetWindowText(m_strSourcePath);
    LoadSourceFile(this, m_strSourcePath);
}

void CVarnelleView::OnModeString() {
    m_nConvertMode = varnelle::kConvertString;
    ShowConvertMode();
}

void CVarnelleView::OnModeChar() {
    m_nConvertMode = varnelle::kConvertChar;
    ShowConvertMode();
}

void CVarnelleView::ShowConvertMode() {
    m_radioString.SetCheck(m_nConvertMode == varnelle::kConvertString ? 1 : 0);
    m_radioChar.SetCheck(m_nConvertMode == varnelle::kConvertChar ? 1 : 0);
}

void LoadSourceFile(CVarnelleView* pView, CString strPath) {
    WaitCursor wait;
    // The path, chosen or remembered in the ANSI code page, as the form's
    // parts all take it.
    const std::filesystem::path path(WideFromAnsi(strPath.Str()));
    const std::optional<std::uint64_t> size = varnelle::flash::RegularFileSize(path);
    // More than any board holds: such a page is loaded only when the user
    // says so.
    if (size && *size > varnelle::flash::kMostFlashBytes && !AskToLoadHugePage(*size))
        return;
    pView->StartPageLoad(path, size.value_or(0));
}

void CVarnelleView::OnConvert() {
    if (m_pageLoad.IsRunning())
        return;  // the list holds only part of the page
    WaitCursor wait;
    // Every entry, selected or not, as the list holds it. The converted
    // lines are whole lines, so that converting again works on what the
    // list shows; the page is still shown as it was read.
    const varnelle::SourcePage& source = m_listLines.Page();
    varnelle::SourcePage converted;
    converted.lines = varnelle::ConvertLines(source.lines, source.endsLine, m_nConvertMode);
    converted.isUtf8 = source.isUtf8;
    m_nConvertedMode = m_nConvertMode;
    m_pageLoad.ShowConverted(std::move(converted));
    if (!m_pageLoad.IsRunning())
        WarnIfTooBigForUno(std::vector<bool>(m_listLines.Entries().size(), true));
}

void CVarnelleView::OnCopyToClipboard() {
    if (m_pageLoad.IsRunning())
        return;
    WaitCursor wait;
    const int count = m_listLines.GetCount();
    std::vector<bool> selected(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        selected[static_cast<size_t>(i)] = m_listLines.GetSel(i) > 0;
    if (SelectedTextSize(m_listLines.Entries(), selected) > kLargestShownCopy) {
        CopyHugeText(selected);
        return;
    }
    WarnIfTooBigForUno(selected);
    const std::string text = varnelle::JoinSelectedLines(m_listLines.Entries(), selected);

    if (m_listLines.Page().isUtf8) {
        // Shown and pasted into Unicode editors as its characters; the
        // plain text keeps the page's own bytes.
        const std::wstring wideText = varnelle::WideFromUtf8(text);
        ::SetWindowTextW(m_editClipText.m_hWnd, wideText.c_str());
        m_editClipText.SetSel(0, static_cast<int>(wideText.size()));
        m_editClipText.Copy();
        WriteClipboardUtf8Text(m_hWnd, std::string(text));
        return;
    }
    m_editClipText.SetWindowText(text.c_str());
    m_editClipText.SetSel(0, static_cast<int>(text.size()));
    m_editClipText.Copy();
    // The edit box hands the clipboard its UTF-16 text, which comes back as
    // ANSI only where the bytes were valid text in the ANSI code page.
    if (!text.empty() && ReadClipboardText(m_hWnd) != text)
        WriteClipboardText(m_hWnd, text);
}

void CVarnelleView::CopyHugeText(const std::vector<bool>& selected) {
    ShowStatus(FormatResourceMessage(MSG_COPYING));
    // Drawn now: the window draws nothing else until the copy ends.
    if (CFrameWnd* pFrame = GetParentFrame())
        ::UpdateWindow(pFrame->m_hWnd);
    // An edit box would hold the text twice more and take minutes to lay
    // out one line that long, so the text goes to the clipboard directly
    // and the box is emptied rather than left showing an earlier copy.
    m_editClipText.SetWindowText("");
    std::string text = varnelle::JoinSelectedLines(m_listLines.Entries(), selected);
    const std::string megabytes = Megabytes(text.size());
    const BOOL copied = m_listLines.Page().isUtf8 ? WriteClipboardUtf8Text(m_hWnd, std::move(text))
                                                  : WriteClipboardText(m_hWnd, text);
    ShowStatus(FormatResourceMessage(copied ? MSG_COPIED_UNSHOWN : MSG_COPY_FAILED, {megabytes.c_str()}));
}
