/*
 * Numbers the office dialog and the controls its code addresses.
 */
#pragma once

#define IDD_OFFICE 100
#define IDC_TEMPLATES 1000
#define IDC_FILL 1001
#define IDC_STATUS 1002
#define IDC_FOLDER 1003
