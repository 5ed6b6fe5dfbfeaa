// FrameContent: what a frame needs to build its client area while it is
// being created. For now that is the view object to host.
#pragma once

class CView;

struct FrameContent {
    CView* pView = nullptr;  // created as the frame's pane; owned by its window
};
