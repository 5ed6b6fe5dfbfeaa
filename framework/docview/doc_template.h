// CDocTemplate: binds a document class, its frame class and its view class
// to one resource id, whose string describes the document type.
#pragma once

#include <windows.h>

#include "framework/base/ansi_string.h"
#include "framework/base/cmd_target.h"
#include "framework/base/runtime_class.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
public:
    // The fields of the template string, separated by line feeds.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override = default;

    // Empty when the string has no such field.
    CString GetDocString(DocStringIndex index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    // Opens lpszPathName as the document, or makes a new untitled one when
    // it is null; the document, or null on failure.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* GetOnlyDocument() const = 0;
    virtual void RemoveDocument(CDocument* pDoc) = 0;

    // The untitled name, numbered for templates that hold several documents.
    virtual void SetDefaultTitle(CDocument* pDocument);

    CDocument* CreateNewDocument();
    // The frame with its view for the document, not yet shown.
    CFrameWnd* CreateNewFrame(CDocument* pDoc);
    // Gives the frame's views their initial update, then shows it.
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                 const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};
