// The framework's standard ids, under the names programs written for it know.
#pragma once

// String resources the framework reads.
#define AFX_IDS_APP_TITLE 0xE000  // 57344: the application's name

// Child window ids the framework gives.
#define AFX_IDW_PANE_FIRST 0xE900  // the view filling a frame's client area
