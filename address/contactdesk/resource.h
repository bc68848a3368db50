#pragma once

// String-table ids of contactdesk.DLL. The ids are fixed: callers and
// translators know them by number.

// The names of the MAPI operations, by operation number 0..6.
#define IDS_OPERATION_FIRST 5
#define IDS_OPERATION_LOGON 6
#define IDS_OPERATION_OPEN_ADDRESS_BOOK 7
#define IDS_OPERATION_ADDRESS 8
#define IDS_OPERATION_OPEN_ENTRY 9
#define IDS_OPERATION_GET_PROPS 10
#define IDS_OPERATION_LAST 11
#define IDS_OPERATION_NUMBER 12

// The names of the MAPI result codes that have one.
#define IDS_CODE_LOGON_FAILED 13
#define IDS_CODE_TIMEOUT 14
#define IDS_CODE_HEX 15
#define IDS_CODE_USER_CANCEL 16
#define IDS_CODE_UNKNOWN_CPID 17
#define IDS_CODE_UNKNOWN_LCID 18
#define IDS_CODE_NO_ACCESS 19
#define IDS_CODE_NOT_FOUND 20
#define IDS_CODE_UNKNOWN_ENTRYID 21
#define IDS_MAPI_ERROR 22

#define IDS_CANNOT_WRITE 27

// The record's key names, in the record's order.
#define IDS_KEY_NAME 28
#define IDS_KEY_TITLE 29
#define IDS_KEY_COMPANY 30
#define IDS_KEY_ADDRESS1 31
#define IDS_KEY_ADDRESS2 32
#define IDS_KEY_ADDRESS3 33
#define IDS_KEY_COUNTRY 34
#define IDS_KEY_PHONE 35
#define IDS_KEY_FAX 36
#define IDS_KEY_EMAIL 37

#define IDS_ADDRESS_CAPTION 40
#define IDS_MAPI 41
#define IDS_BOOK_WINDOWS 43
#define IDS_BOOK_WP 44
#define IDS_WP_PROFILE 45
