/*
 * Holds the machinery every document template shares: the resource string, loaded once in the
 * constructor and split into fields on demand, and creation of the document and of its frame and
 * view from the stored runtime classes. A template that keeps documents, such as
 * CSingleDocTemplate, calls CreateNewDocument, then CreateNewFrame, then InitialUpdateFrame once
 * the document holds its data.
 */
#include "framework/docview/doc_template.h"

#include <string>

#include "framework/docview/document.h"
#include "framework/frame/frame_wnd.h"
#include "framework/base/framework_ids.h"
#include "framework/base/resource_string.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass), m_strDocStrings(LoadResourceString(nIDResource)) {}

CString CDocTemplate::GetDocString(DocStringIndex index) const {
    const std::string& text = m_strDocStrings.Str();
    std::string::size_type start = 0;
    // Skips index line feeds. Example: in "App\nDoc\n\nText\n.txt", filterExt (4) starts after the
    // fourth feed and, with no feed after it, takes the rest, ".txt"; fileNewName, between two
    // adjacent feeds, is empty.
    for (int field = 0; field < index; ++field) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return CString();
        ++start;
    }
    std::string::size_type end = text.find('\n', start);
    return CString(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title = GetDocString(docName);
    if (title.IsEmpty())
        title = LoadResourceString(IDS_FRAMEWORK_UNTITLED);
    pDocument->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    auto* pDoc = static_cast<CDocument*>(m_pDocClass->CreateObject());
    // The document keeps a pointer back to the template that made it.
    if (pDoc)
        pDoc->SetDocTemplate(this);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
    if (!m_pFrameClass)
        return nullptr;
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!pFrame)
        return nullptr;
    // The content carries the view class and the document, so the frame can make the view and
    // attach it to the document.
    FrameContent content;
    content.pNewViewClass = m_pViewClass;
    content.pCurrentDoc = pDoc;
    // A frame that cannot be made has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &content))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}
