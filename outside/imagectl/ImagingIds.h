#pragma once

// The control's dialogs and their items.
#define IDD_SCANNER 100
#define IDD_SELECT_SOURCE 101
#define IDC_SCANNER_TEXT 1000
#define IDC_SOURCE_LIST 1001
