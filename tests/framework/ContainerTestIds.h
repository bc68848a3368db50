#pragma once

// The dialog resource of the container tests' program.
#define IDD_RESOURCE_DIALOG 300
#define IDC_RESOURCE_TEXT 301
