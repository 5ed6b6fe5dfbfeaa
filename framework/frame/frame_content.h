// FrameContent: what a frame needs to build its client area while it is
// being created (the creation context that LoadFrame and Create take).
#pragma once

class CDocument;
class CView;
struct CRuntimeClass;

struct FrameContent {
    // Makes the view object that becomes the frame's pane; called only once
    // the frame's window exists, so nothing is left over when the frame
    // cannot be made. The view's window owns the object.
    CView* (*pfnCreateView)() = nullptr;
    // Or the view's class, as a document template gives it.
    const CRuntimeClass* pNewViewClass = nullptr;
    // The document the new view shows; none for a frame without documents.
    CDocument* pCurrentDoc = nullptr;
};
