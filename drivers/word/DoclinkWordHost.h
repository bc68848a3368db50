#pragma once

#include <string>
#include "shared/WordHost.h"

// The Word host with doclink's own two operations on the WordBasic
// connection.
class CDoclinkWordHost : public CTmWordHost {
public:
    // Connects, then opens the document in Word by its 8.3 name. Raises
    // CTmAppException 4 with the path when it has no short form.
    int OpenDocument(const std::string& path, const std::string& commandFile);
    // On a connected host: the picture embedded at Word's insertion point,
    // in a new document when none is open. 1 when inserted; 0 when Word
    // refused or the picture has no short form.
    int InsertPictureFile(const std::string& picturePath);
};
