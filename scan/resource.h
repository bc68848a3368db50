#pragma once

// The scan dialog and its controls.
#define IDD_SCAN_OPTIONS 130
#define IDC_BMP_FILE_NAME 1000
#define IDC_BROWSE 1001
#define IDC_COLOR_FORMAT 1002
#define IDC_SELECT_SOURCE 1003

// The colour formats of the combo box, in its order, and the report of an
// empty file name.
#define IDS_COLORS_8BIT 6200
#define IDS_COLORS_24BIT 6201
#define IDS_ENTER_FILE_NAME 6202

// The main window's top-level command.
#define ID_SCAN 32771
