#pragma once

// String-table ids of cardbridge.dll.
#define IDS_CANNOT_LOAD_BOOK 1
