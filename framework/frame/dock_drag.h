// Dragging a bar by its gripper, or a floating bar by its caption: the
// pointer's place at release decides where the bar goes. Near an edge of
// the frame's client area that the bar may dock at, it docks there;
// anywhere else it floats with its top-left corner where the pointer
// left it. Escape, a right click or lost capture leave the bar where it was.
#pragma once

#include <windows.h>

class CControlBar;

void DragControlBar(CControlBar* pBar, POINT ptScreen);
