#pragma once

// The pick dialog of addressctl.dll and its controls.
#define IDD_PICK_ENTRY 100
#define IDC_ENTRY_LIST 1001
#define IDC_OPTIONS 1002
