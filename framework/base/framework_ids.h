// The framework's standard ids, under the names programs written for it know.
#pragma once

// String resources the framework reads.
#define AFX_IDS_APP_TITLE 0xE000  // 57344: the application's name

// Child window ids the framework gives.
#define AFX_IDW_PANE_FIRST 0xE900  // the view filling a frame's client area

// Standard command, string and bar ids that the application's resources use.
// A command's id is also the id of its prompt string.
#define AFX_IDS_IDLEMESSAGE 0xE001  // 57345: the message pane's idle text

#define ID_FILE_NEW 0xE100      // 57600
#define ID_FILE_OPEN 0xE101     // 57601
#define ID_FILE_CLOSE 0xE102    // 57602
#define ID_FILE_SAVE 0xE103     // 57603
#define ID_FILE_SAVE_AS 0xE104  // 57604
#define ID_FILE_PRINT 0xE107    // 57607
#define ID_FILE_PRINT_DIRECT 0xE108  // 57608

// The recent-file entries: one id range of sixteen.
#define ID_FILE_MRU_FILE1 0xE110  // 57616
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_FILE_MRU_FILE5 0xE114
#define ID_FILE_MRU_FILE6 0xE115
#define ID_FILE_MRU_FILE7 0xE116
#define ID_FILE_MRU_FILE8 0xE117
#define ID_FILE_MRU_FILE9 0xE118
#define ID_FILE_MRU_FILE10 0xE119
#define ID_FILE_MRU_FILE11 0xE11A
#define ID_FILE_MRU_FILE12 0xE11B
#define ID_FILE_MRU_FILE13 0xE11C
#define ID_FILE_MRU_FILE14 0xE11D
#define ID_FILE_MRU_FILE15 0xE11E
#define ID_FILE_MRU_FILE16 0xE11F  // 57631

#define ID_EDIT_CLEAR 0xE120       // 57632
#define ID_EDIT_CLEAR_ALL 0xE121   // 57633
#define ID_EDIT_COPY 0xE122        // 57634
#define ID_EDIT_CUT 0xE123         // 57635
#define ID_EDIT_FIND 0xE124        // 57636
#define ID_EDIT_PASTE 0xE125       // 57637
#define ID_EDIT_REPEAT 0xE128      // 57640
#define ID_EDIT_REPLACE 0xE129     // 57641
#define ID_EDIT_SELECT_ALL 0xE12A  // 57642
#define ID_EDIT_UNDO 0xE12B        // 57643
#define ID_EDIT_REDO 0xE12C        // 57644

#define ID_WINDOW_SPLIT 0xE135  // 57653

#define ID_APP_ABOUT 0xE140  // 57664
#define ID_APP_EXIT 0xE141   // 57665

#define ID_NEXT_PANE 0xE150  // 57680
#define ID_PREV_PANE 0xE151  // 57681

// Status bar indicators: each id is also the id of the pane's text.
#define ID_INDICATOR_EXT 0xE700   // 59136
#define ID_INDICATOR_CAPS 0xE701  // 59137
#define ID_INDICATOR_NUM 0xE702   // 59138
#define ID_INDICATOR_SCRL 0xE703  // 59139
#define ID_INDICATOR_OVR 0xE704   // 59140
#define ID_INDICATOR_REC 0xE705   // 59141

// The bars' window ids are the ids of the View commands that show and hide them.
#define AFX_IDW_TOOLBAR 0xE800     // 59392
#define AFX_IDW_STATUS_BAR 0xE801  // 59393
#define ID_VIEW_TOOLBAR AFX_IDW_TOOLBAR
#define ID_VIEW_STATUS_BAR AFX_IDW_STATUS_BAR

// The framework's own strings, in framework/framework.rc. They take the
// string ids from 0xEF00 to 0xEFFF; a status prompt of a window-menu
// command is the string whose id is the command (SC_SIZE 0xF000 to
// SC_TASKLIST 0xF130).
#define IDS_FRAMEWORK_FLOATING_BAR_TITLE 0xEF00  // caption of a floating bar without a name
#define IDS_FRAMEWORK_UNTITLED 0xEF10             // a new document's title
#define IDS_FRAMEWORK_FILE_NOT_FOUND 0xEF11       // %1: the path
#define IDS_FRAMEWORK_OPEN_ACCESS_DENIED 0xEF12   // %1: the path
#define IDS_FRAMEWORK_CANNOT_OPEN 0xEF13          // %1: the path
#define IDS_FRAMEWORK_WRITE_ACCESS_DENIED 0xEF14  // %1: the path
#define IDS_FRAMEWORK_CANNOT_WRITE 0xEF15         // %1: the path
#define IDS_FRAMEWORK_NEW_DOCUMENT_FAILED 0xEF16
#define IDS_FRAMEWORK_UNREGISTERED 0xEF17         // the settings were removed
#define IDS_FRAMEWORK_ALL_FILES 0xEF18            // the file dialogs' all-files entry

// The four dock bars a frame makes for EnableDocking, in this order.
#define IDW_DOCKBAR_TOP 0xE820
#define IDW_DOCKBAR_BOTTOM 0xE821
#define IDW_DOCKBAR_LEFT 0xE822
#define IDW_DOCKBAR_RIGHT 0xE823
