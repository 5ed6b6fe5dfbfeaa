// The framework's standard ids, under the names programs written for it know.
#pragma once

// String resources the framework reads.
#define AFX_IDS_APP_TITLE 0xE000  // 57344: the application's name

// Child window ids the framework gives.
#define AFX_IDW_PANE_FIRST 0xE900  // the view filling a frame's client area

// The framework's own strings, in framework/framework.rc. They take the
// string ids from 0xEF00 to 0xEFFF; a status prompt of a window-menu
// command is the string whose id is the command (SC_SIZE 0xF000 to
// SC_TASKLIST 0xF130).
#define IDS_FRAMEWORK_FLOATING_BAR_TITLE 0xEF00  // caption of a floating bar without a name
