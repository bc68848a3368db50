#pragma once

#include <string>
#include "graphics/ImportFilter.h"
#include "graphics/MetafilePicture.h"

// The picture control showing picture files through the graphic import
// filter registered for their type. The last filter stays loaded for the
// next file of its type; the destructor unloads it.
class CPicturePreview : public CMetafilePicture {
public:
    // The file's picture; an empty path clears the picture and succeeds.
    // Refused with kPictureBusy, the picture untouched, while another load
    // of the process runs (a filter pumping messages).
    BOOL LoadFile(const std::string& path);
    bool IsFilterLoaded() const { return m_filter.IsLoaded(); }

private:
    // The picture taken, or why not.
    PictureStatus Import(const std::string& path);

    CImportFilter m_filter;
};
