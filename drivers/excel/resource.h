#pragma once

// The Driver menu's test commands.
#define ID_DRIVER_FILL 32771
#define ID_DRIVER_GETTAGS 32772
#define ID_DRIVER_DYNAFORM 32773

#define IDS_PICTURE_INSERT_FAILED 61204
