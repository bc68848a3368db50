#pragma once

// The news window's child windows.
#define IDC_BACK 1001
#define IDC_FORWARD 1002
#define IDC_REFRESH 1003
#define IDC_HOME 1004
#define IDC_CLOSE 1005
#define IDC_BROWSER 1010
#define IDC_URL_LABEL 1011
#define IDC_PROGRESS 1012
