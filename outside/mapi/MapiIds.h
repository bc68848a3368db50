#pragma once

#define IDD_CHOOSE_PROFILE 100
#define IDD_ADDRESS 101

// Both dialogs: the list, and the address dialog's box for a typed name.
#define IDC_LIST 1001
#define IDC_TYPED_NAME 1002
