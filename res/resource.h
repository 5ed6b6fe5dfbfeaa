// Resource and control ids of Varnelle's own resources.
#pragma once

// The frame's menu, accelerators, toolbar, toolbar bitmap, application icon
// and document template string all carry this one id.
#define IDR_FRAME 128
#define IDI_DOCUMENT 129

#define IDD_ABOUT 100
#define IDD_CONVERTER_FORM 101

#define IDP_OLE_INIT_FAILED 100

// The context menu of the list and of the clipboard box, and its commands:
// the page kept in flash, the file as a gzip array, a folder in one header.
#define IDR_LINE_MENU 130
#define ID_COPY_PROGMEM 32771
#define ID_COPY_GZIP 32772
#define ID_BUNDLE_FOLDER 32773

// The toolbar layout resource: a private type, not one of the system's.
#define RT_TOOLBAR 241

#define IDC_SOURCE_PATH 1000
#define IDC_BROWSE 1001
#define IDC_CONVERT 1002
#define IDC_LINE_LIST 1003
#define IDC_COPY 1004
#define IDC_CLIP_TEXT 1005
#define IDC_MODE_STRING 1006
#define IDC_MODE_CHAR 1007

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
