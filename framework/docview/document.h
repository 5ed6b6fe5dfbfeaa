// CDocument: the data a frame and its views show, with the path of the file
// it belongs to, its title and whether it has changed since it was saved.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/base/ansi_string.h"
#include "framework/base/cmd_target.h"
#include "framework/base/runtime_class.h"

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &kRuntimeClass; }

    CDocument() = default;
    ~CDocument() override;

    // Stores the data into, or loads it from, the archive.
    virtual void Serialize(CArchive& ar);

    // A fresh untitled document: contents deleted, no path, not modified.
    virtual BOOL OnNewDocument();
    // Reads the file; on failure tells the user with the path and leaves
    // the document as it was.
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    // Writes the file; on failure tells the user with the path.
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    // Destroys the document's frames, which delete the document with them.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    // The absolute path; the title becomes the file's title and the path
    // enters the application's recent-file list when bAddToMRU is set.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetTitle() const { return m_strTitle; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    // TRUE when the document may be closed or replaced. The framework's
    // documents are replaced without a question while unmodified.
    virtual BOOL SaveModified();

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // The frame of the first view; null without views.
    CFrameWnd* GetFirstFrame() const;
    // Each frame shows the new title.
    void UpdateFrameCounts();

    // Save: to the document's file when it exists, can be written and may
    // be replaced (see m_bMayReplaceFile), else as Save As.
    void OnFileSave();
    // Save As: the save dialog, then the chosen file.
    void OnFileSaveAs();

    // Saves to lpszPathName, or asks for a path with the save dialog when it
    // is null; FALSE when cancelled or failed.
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);

    // The name the save dialog proposes: the untitled name or the file's,
    // with the document type's extension where the file is not the
    // document's own.
    CString ProposedSaveName() const;

protected:
    const MessageMap* GetMessageMap() const override;

    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    // Save writes over the file without asking only when it was empty when
    // opened or this document wrote it: any other file opened as the
    // document holds bytes that are not the document's.
    BOOL m_bMayReplaceFile = FALSE;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
};

// Why a file could not be opened or written, as the user is told: the
// framework's message for the error, with the path.
void ReportFileError(LPCSTR lpszPathName, DWORD dwError, BOOL bWriting);
