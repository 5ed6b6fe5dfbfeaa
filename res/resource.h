// Resource and control ids of Varnelle's own resources.
#pragma once

#define IDD_CONVERTER_FORM 101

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
