// CVarnelleView: the converter form. It reads a page's source file into its
// list, turns the lines into C statements for a sketch, and copies the
// chosen lines to the clipboard; it remembers the file and the style.
#pragma once

#include "framework/controls/button.h"
#include "framework/controls/edit.h"
#include "framework/docview/form_view.h"
#include "line_list_box.h"
#include "framework/base/runtime_class.h"

class CVarnelleView : public CFormView {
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

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnBrowse();
    void OnConvert();
    void OnCopyToClipboard();
    void OnModeString();
    void OnModeChar();
};

// Puts the lines of the file at strPath into the form's list and disables
// the copy button; a file that cannot be opened changes nothing.
void LoadSourceFile(CVarnelleView* pView, CString strPath);
