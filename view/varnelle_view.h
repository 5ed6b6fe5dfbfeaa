// CVarnelleView: the converter form. It reads a page's source file into its
// list, turns the lines into C statements for a sketch, and copies the
// chosen lines to the clipboard; it remembers the file and the style.
#pragma once

#include <vector>

#include "framework/base/runtime_class.h"
#include "framework/controls/button.h"
#include "framework/controls/edit.h"
#include "framework/docview/form_view.h"
#include "flash_menu_commands.h"
#include "line_list_box.h"
#include "line_menu.h"
#include "page_load.h"

class CVarnelleView : public CFormView, private PageLoadForm, private FlashCommandsForm {
public:
    static const CRuntimeClass kRuntimeClass;

    CVarnelleView();
    ~CVarnelleView() override;

    CString m_strSourcePath;  // the source file last chosen; empty if none
    int m_nConvertMode;       // 0 String, 1 char; any other value picks no style
    CEdit m_editSourcePath;
    CButton m_btnConvert;
    CLineListBox m_listLines;
    CButton m_btnCopy;
    CEdit m_editClipText;
    CButton m_radioString;
    CButton m_radioChar;

    void OnInitialUpdate() override;
    // Esc stops a page being loaded in steps, or a flash form being made.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Loads the page of the file, in steps when it is big; false when the
    // file cannot be opened.
    bool StartPageLoad(const std::filesystem::path& path, std::uint64_t fileSize) {
        return m_pageLoad.Start(path, fileSize);
    }
    bool IsLoadingPage() const { return m_pageLoad.IsRunning(); }
    // The file whose page the list shows; empty while it shows none.
    const std::filesystem::path& PagePath() const override { return m_pageLoad.PagePath(); }
    // The context menu's commands, and whether one is still being made.
    FlashCommands& FlashMenu() { return m_flashCommands; }
    bool IsMakingFlashOutput() const { return m_flashCommands.IsRunning(); }

    // The context menu's commands come before the view's own.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr) override;
    // Shows the text in the status bar; nullptr shows its idle text.
    void ShowStatus(const char* text) override;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnBrowse();
    void OnConvert();
    void OnCopyToClipboard();
    void OnModeString();
    void OnModeChar();
    // Checks the radio button of the style chosen.
    void ShowConvertMode();
    void OnTimer(WPARAM nIDEvent, LPARAM);
    void OnContextMenu(WPARAM wParam, LPARAM lParam);
    // The Uno warning for the selected statements, when they rebuild too
    // big a page.
    void WarnIfTooBigForUno(const std::vector<bool>& selected);
    // Copies a text too long for the edit box straight to the clipboard.
    void CopyHugeText(const std::vector<bool>& selected);

private:
    // What the page loader asks of the form.
    CLineListBox& PageList() override { return m_listLines; }
    void EnableConvert(BOOL bEnable) override { EnableButton(m_btnConvert, bEnable); }
    void EnableCopy(BOOL bEnable) override { EnableButton(m_btnCopy, bEnable); }
    void RunStepTimer(bool bRun) override;
    void EnableButton(CButton& button, BOOL bEnable);
    // What the flash commands ask of it, besides the page and the status bar.
    HWND FormWindow() const override { return m_hWnd; }

    PageLoad m_pageLoad{*this};
    FlashCommands m_flashCommands{*this};
    CContextMenuToParent m_clipTextMenu;
    int m_nConvertedMode = 0;  // the style of the statements the list shows
};

// Puts the lines of the file at strPath into the form's list and disables
// the copy button; a file that cannot be opened changes nothing.
void LoadSourceFile(CVarnelleView* pView, CString strPath);
