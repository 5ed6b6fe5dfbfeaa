#include "varnelle_view.h"

#include <vector>

#include "clipboard_export.h"
#include "clipboard_text.h"
#include "framework/base/data_exchange.h"
#include "framework/controls/file_dialog.h"
#include "framework/frame/frame_wnd.h"
#include "line_converter.h"
#include "resource.h"
#include "source_reader.h"
#include "utf8_text.h"
#include "wait_cursor.h"
#include "framework/application/win_app.h"

namespace {

constexpr char kFileSection[] = "file";
constexpr char kFileEntry[] = "html";
constexpr char kModeSection[] = "mode";
constexpr char kModeEntry[] = "convert";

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

    m_btnCopy.EnableWindow(FALSE);
    m_editSourcePath.SetWindowText(m_strSourcePath);
    if (!m_strSourcePath.IsEmpty())
        LoadSourceFile(this, m_strSourcePath);
    m_radioString.SetCheck(m_nConvertMode == varnelle::kConvertString ? 1 : 0);
    m_radioChar.SetCheck(m_nConvertMode == varnelle::kConvertChar ? 1 : 0);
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
    m_radioString.SetCheck(1);
    m_radioChar.SetCheck(m_nConvertMode == varnelle::kConvertChar ? 1 : 0);
}

void CVarnelleView::OnModeChar() {
    m_nConvertMode = varnelle::kConvertChar;
    m_radioString.SetCheck(0);
    m_radioChar.SetCheck(m_nConvertMode == varnelle::kConvertChar ? 1 : 0);
}

void LoadSourceFile(CVarnelleView* pView, CString strPath) {
    WaitCursor wait;
    std::optional<varnelle::SourcePage> page = varnelle::ReadSourceLines(strPath.Str());
    if (!page)
        return;
    pView->m_listLines.SetEntries(*page, FALSE);
    pView->m_btnCopy.EnableWindow(FALSE);
}

void CVarnelleView::OnConvert() {
    WaitCursor wait;
    // Every entry, selected or not, as the list holds it. The converted
    // lines are whole lines, so that converting again works on what the
    // list shows; the page is still shown as it was read.
    const varnelle::SourcePage& source = m_listLines.Page();
    varnelle::SourcePage converted;
    converted.lines = varnelle::ConvertLines(source.lines, source.endsLine, m_nConvertMode);
    converted.isUtf8 = source.isUtf8;
    m_listLines.SetEntries(converted, TRUE);
    m_btnCopy.EnableWindow(TRUE);
}

void CVarnelleView::OnCopyToClipboard() {
    WaitCursor wait;
    const int count = m_listLines.GetCount();
    std::vector<bool> selected(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        selected[static_cast<size_t>(i)] = m_listLines.GetSel(i) > 0;
    const std::string text = varnelle::JoinSelectedLines(m_listLines.Entries(), selected);

    if (m_listLines.Page().isUtf8) {
        // Shown and pasted into Unicode editors as its characters; the
        // plain text keeps the page's own bytes.
        const std::wstring wideText = WideFromUtf8(text);
        ::SetWindowTextW(m_editClipText.m_hWnd, wideText.c_str());
        m_editClipText.SetSel(0, static_cast<int>(wideText.size()));
        m_editClipText.Copy();
        WriteClipboardTexts(m_hWnd, text, wideText);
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
