#pragma once

// The ids fillwizard.dll's resources and its code share. Included by the
// .rc fragments of the wizard and by the code that loads them.

// The wizard's buttons: control ids (Done and Cancel are IDOK and IDCANCEL)
// and their texts (wizard/WizardStrings.rc, from wizard/lang/).
#define IDC_BACK 3
#define IDC_NEXT 4
#define IDC_USER_INFO 5
#define IDC_RECIPIENT 6
#define IDS_BUTTON_NEXT 76
#define IDS_BUTTON_BACK 77
#define IDS_BUTTON_USER_INFO 78
#define IDS_BUTTON_RECIPIENT 79
#define IDS_BUTTON_DONE 80
#define IDS_BUTTON_OK 81
#define IDS_BUTTON_CANCEL 82

// The wizard's own texts (wizard/WizardStrings.rc).
#define IDS_USER_INFO_MISSING 57
#define IDS_WIZARD_CAPTION 58
#define IDS_LABEL_NAME 65
#define IDS_LABEL_ADDRESS1 66
#define IDS_LABEL_ADDRESS2 67
#define IDS_LABEL_ADDRESS3 68
#define IDS_LABEL_COMPANY 69
#define IDS_LABEL_PHONE 70
#define IDS_LABEL_FAX 71
#define IDS_LABEL_EMAIL 72
#define IDS_LABEL_TITLE 73
#define IDS_LABEL_SALUTATION 74
#define IDS_LABEL_COUNTRY 75

// The pictures (wizard/WizardPictures.rc): the side picture, a "DIB"
// resource, and the theme pictures, "METAFILE" resources.
#define IDB_SIDE_PICTURE 144
#define IDM_THEME_FOLIA 148
#define IDM_THEME_VELLUMHALL 149
#define IDM_THEME_LAMP 150
#define IDM_THEME_QUIREPOINT 152

// The calculator illustration and the border samples, "METAFILE" resources.
// Borders.dat names a border by its sample's number: from IDM_BORDER_FIRST
// every second number is a sample, followed by its alternate-corners variant
// (up to IDM_BORDER_LAST); from IDM_BORDER_SINGLE_FIRST every second one is a
// border without a variant (up to IDM_BORDER_SINGLE_LAST).
#define IDM_CALCULATOR 153
#define IDM_BORDER_FIRST 1000
#define IDM_BORDER_LAST 1029
#define IDM_BORDER_SINGLE_FIRST 2000
#define IDM_BORDER_SINGLE_LAST 2004

// The labels that make a one-line field a document number
// (wizard/WizardStrings.rc): each list is a run of consecutive strings.
#define IDS_INVOICE_LABEL_FIRST 150
#define IDS_INVOICE_LABEL_LAST 158
#define IDS_ORDER_LABEL_FIRST 160
#define IDS_ORDER_LABEL_LAST 172
#define IDS_TAX_RATE_LABEL 180

// The texts of the panels the template's information file and the picture,
// border and calendar tags add.
#define IDS_CALENDAR_TITLE_DAY 50
#define IDS_CALENDAR_TITLE_WEEK 51
#define IDS_CALENDAR_TITLE_MONTH 52
#define IDS_GRAPHIC_OPEN_TITLE 53
#define IDS_COMMENTS_TITLE 54
#define IDS_BORDER_TITLE 55
#define IDS_CALCULATOR_EXPLANATION 56
#define IDS_GRAPHIC_NOT_FOUND 59
#define IDS_GRAPHIC_FILE 83
#define IDS_GRAPHIC_CLIPART 84
#define IDS_GRAPHIC_FILENAME 85
#define IDS_PREVIEW 86
#define IDS_CALCULATOR_HEADING 87
#define IDS_CALCULATOR_OPEN 88
#define IDS_CALCULATOR_BROWSE 89
#define IDS_BORDER_COLOR 90
#define IDS_BORDER_ALTERNATE 91
#define IDS_GRAPHIC_NONE 92
// The month names, January first: the month's number added to
// IDS_MONTH_BEFORE_FIRST.
#define IDS_MONTH_BEFORE_FIRST 99
#define IDS_MONTH_FIRST 100
#define IDS_MONTH_LAST 111
// In the English table only: their block has no other language, so they
// read the same under every interface language.
#define IDS_GRAPHIC_SCAN 181
#define IDS_GRAPHIC_SCANNED 183
