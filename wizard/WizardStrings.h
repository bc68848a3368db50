/*
 * Repeats string ids that wizard/resource.h also defines; the numbers must stay equal, or a source
 * including both would redefine macros with different values.
 */
#pragma once

// String-table ids of the wizard's own texts (wizard/WizardStrings.rc).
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
