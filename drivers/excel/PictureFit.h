#pragma once

// A rectangle in points.
struct CPointsRect {
    double left;
    double top;
    double width;
    double height;
};

// Where a picture of the given size goes in a box: shrunk, keeping its
// proportions, when it does not fit (never enlarged), and centred.
CPointsRect FitPicture(const CPointsRect& box, double pictureWidth, double pictureHeight);
