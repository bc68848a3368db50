#pragma once

// Resource ids of the user-information dialog; the fields run from Name to
// Closing in the order of the record's keys.
#define IDD_USER_INFO 100
#define IDS_NO_NAME 101

#define IDC_USERS 1000
#define IDC_NEW_USER 1001

#define IDC_NAME 1010
#define IDC_TITLE 1011
#define IDC_COMPANY 1012
#define IDC_ADDRESS1 1013
#define IDC_ADDRESS2 1014
#define IDC_ADDRESS3 1015
#define IDC_COUNTRY 1016
#define IDC_PHONE 1017
#define IDC_FAX 1018
#define IDC_EMAIL 1019
#define IDC_SIGNATURE 1020
#define IDC_GRAPHIC_LOGO 1021
#define IDC_LETTER_LOGO 1022
#define IDC_CLOSING 1023
