#pragma once

// "DIB" resources of the test program.
#define IDB_SPRITE 101
#define IDB_TRUNCATED 102
#define IDB_CORE 103
#define IDB_MISSING 199
