// CSingleDocTemplate: a template with one document at a time, in one frame;
// New and Open reuse both.
#pragma once

#include "framework/docview/doc_template.h"

class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
        : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* GetOnlyDocument() const override { return m_pOnlyDoc; }
    void RemoveDocument(CDocument* pDoc) override;

private:
    // The first document with its frame; null when either fails.
    CDocument* CreateFirstDocument(LPCSTR lpszPathName, BOOL bMakeVisible);

    CDocument* m_pOnlyDoc = nullptr;
};
