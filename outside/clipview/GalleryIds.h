#pragma once

// The gallery dialog and its items.
#define IDD_GALLERY 100
#define IDC_GALLERY_LIST 100
#define IDC_GALLERY_PREVIEW 101
#define IDC_GALLERY_FOLDER 102
