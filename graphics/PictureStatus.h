#pragma once

// What the last load of a picture control gave; the numbers are what
// callers read back.
enum PictureStatus : int {
    kPictureOk = 0,
    kPictureResourceNotFound = 1,
    kPictureFileNotFound = 2,
    kPictureNoFilter = 3,        // no import filter for the extension
    kPictureBadSource = 4,       // no module, or the path missing or too long
    kPictureNoData = 5,          // no device context or no resource data
    kPictureOutOfMemory = 6,
    kPictureNoPicture = 7,       // the filter or the data gave no metafile
    kPictureFilterFailed = 8,    // the filter did not load or lacks an entry
    kPictureBusy = 9,            // another load was in progress
    kPictureNoWindow = 10,
};
