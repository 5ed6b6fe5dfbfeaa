/*
 * Keeps at most one document, m_pOnlyDoc. The first open makes the document and its frame, and
 * that frame becomes the main window when none is set yet. Later opens reuse the same document and
 * frame, loading the file or starting a new document in it. The document's OnCloseDocument clears
 * m_pOnlyDoc through RemoveDocument.
 */
#include "framework/docview/single_doc_template.h"

#include "framework/docview/document.h"
#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "framework/base/message_box.h"
#include "framework/base/module_state.h"
#include "framework/base/win_thread.h"

CSingleDocTemplate::~CSingleDocTemplate() {
    // With the back pointer cleared, a later OnCloseDocument cannot call into this template after
    // it is gone.
    if (m_pOnlyDoc)
        m_pOnlyDoc->SetDocTemplate(nullptr);
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    if (!m_pOnlyDoc)
        return CreateFirstDocument(lpszPathName, bMakeVisible);

    CDocument* pDoc = m_pOnlyDoc;
    // A document that refuses to be replaced ends the open with null.
    if (!pDoc->SaveModified())
        return nullptr;
    if (lpszPathName) {
        // A file that cannot be read leaves the document as it was.
        if (!pDoc->OnOpenDocument(lpszPathName))
            return nullptr;
        pDoc->SetPathName(lpszPathName);
    } else {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            AfxMessageBox(IDS_FRAMEWORK_NEW_DOCUMENT_FAILED);
            return nullptr;
        }
    }
    // The views of the reused frame get their initial update again for the new contents.
    if (CFrameWnd* pFrame = pDoc->GetFirstFrame())
        InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

CDocument* CSingleDocTemplate::CreateFirstDocument(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    // Set before the frame is made. If the frame fails, RemoveDocument takes the pointer back out
    // before the document is deleted.
    m_pOnlyDoc = pDoc;
    CFrameWnd* pFrame = CreateNewFrame(pDoc);
    if (!pFrame) {
        RemoveDocument(pDoc);
        delete pDoc;
        return nullptr;
    }
    CWinThread* pApp = AfxGetThread();
    // A frame becomes the main window only when none is set yet.
    if (pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = pFrame;

    BOOL opened = FALSE;
    if (lpszPathName) {
        opened = pDoc->OnOpenDocument(lpszPathName);
        if (opened)
            pDoc->SetPathName(lpszPathName);
    } else {
        SetDefaultTitle(pDoc);
        opened = pDoc->OnNewDocument();
        if (!opened)
            AfxMessageBox(IDS_FRAMEWORK_NEW_DOCUMENT_FAILED);
    }
    if (!opened) {
        // The half-made frame goes, and with its views the document.
        pDoc->OnCloseDocument();
        return nullptr;
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
