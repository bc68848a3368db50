#pragma once

// String-table ids of the library message (shared/Errors.rc).
#define IDS_TM_LIBRARY_MISSING 60
#define IDS_TM_FUNCTION_MISSING 61
#define IDS_TM_SYSTEM_ERROR 62
#define IDS_TM_TWO_LINES 63
#define IDS_TM_ERROR_CODE 64
