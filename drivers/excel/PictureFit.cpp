/*
 * Works out the size and centred position of a picture in a box by plain arithmetic, without
 * calling Excel.
 */
#include "drivers/excel/PictureFit.h"

CPointsRect FitPicture(const CPointsRect& box, double pictureWidth, double pictureHeight) {
    double pw = pictureWidth;
    double ph = pictureHeight;
    if (pw > box.width || ph > box.height) {
        const double pictureRatio = ph / pw;
        const double boxRatio = box.height / box.width;
        // The relatively narrower side sets the scale. A 400 by 100 picture in a 100 by 50 box has
        // ratio 0.25 against 0.5, so it becomes 100 by 25, with 12.5 points free above and below.
        if (boxRatio > pictureRatio) {
            pw = box.width;
            ph = box.width * pictureRatio;
        } else {
            ph = box.height;
            pw = box.height / pictureRatio;
        }
    }
    return {(box.width - pw) * 0.5 + box.left, (box.height - ph) * 0.5 + box.top, pw, ph};
}
