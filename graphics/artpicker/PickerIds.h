#pragma once

// The open dialog's templates and the items of its own beside the
// platform's standard ones.
#define IDD_PICK_ONE 161
#define IDD_PICK_MANY 162
#define IDC_PICK_PREVIEW 400
#define IDC_PICK_ENABLE_PREVIEW 1000
