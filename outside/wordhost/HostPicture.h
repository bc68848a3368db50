#pragma once

#include <string>
#include "outside/wordhost/RtfDocument.h"

// The picture file put at the character at, shrunk to maxWidthTwips, as
// InsertPicture does: BMP, PNG, JPEG and placeable WMF as they are, GIF
// (which RTF cannot carry) turned into PNG first. CRtfFault for a file
// that is none of these.
void InsertPictureFile(CRtfDocument& document, size_t at, const std::string& path, long maxWidthTwips);
