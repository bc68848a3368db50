#pragma once

#include <string>
#include "outside/wordhost/RtfNode.h"

// A picture as RTF can carry it: PNG, JPEG or a Windows metafile. A bitmap
// file becomes PNG, which readers of RTF extract as a file of its own.
struct CRtfPicture {
    enum class Kind { Png, Jpeg, Metafile };
    Kind kind = Kind::Png;
    // What goes into \pict: for a metafile, without its placeable header.
    std::string data;
    // \picw and \pich: pixels, or hundredths of a millimetre for a metafile.
    long width = 0;
    long height = 0;
    // The picture's own size in twips.
    long widthTwips = 0;
    long heightTwips = 0;
};

// The picture in a file's bytes (BMP, PNG, JPEG, placeable WMF); CRtfFault
// says what is wrong with any other.
CRtfPicture ReadPicture(const std::string& bytes);

// {\pict ...} showing the picture at its size, shrunk to maxWidthTwips when
// wider (0: no limit).
std::unique_ptr<CRtfNode> PictureGroup(const CRtfPicture& picture, long maxWidthTwips);
