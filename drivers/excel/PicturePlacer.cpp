/*
 * Inserts a picture file into a sheet and fits it over a given text box. The box gives only the
 * target rectangle, the inserted picture gives its own size, and FitPicture turns the two into the
 * final place.
 */
#include "drivers/excel/PicturePlacer.h"

#include "drivers/excel/ConverterTable.h"
#include "drivers/excel/ExcelCalls.h"
#include "drivers/excel/ExcelDispIds.h"
#include "drivers/excel/PictureFit.h"
#include "drivers/excel/resource.h"
#include "framework/Exception.h"
#include "framework/OleException.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

void PlacePicture(COleDispatchDriver& sheet, COleDispatchDriver& box, const std::string& path) {
    // Read outside the try block, so a failure to measure the box goes to the caller instead of
    // showing the picture message.
    const CPointsRect boxRect{box.GetProperty(xl::kLeft).ToDouble(), box.GetProperty(xl::kTop).ToDouble(),
                              box.GetProperty(xl::kWidth).ToDouble(), box.GetProperty(xl::kHeight).ToDouble()};
    try {
        const long converter = ConverterFor(path);
        COleDispatchDriver pictures;
        CallForObject(sheet, xl::kPictures, pictures);
        COleDispatchDriver picture;
        if (!CallForObject(pictures, xl::kInsert, picture, {CVariant(path), CVariant(converter)}))
            throw COleException(E_FAIL);
        // The picture's own size is known only once Excel has loaded it, so it is inserted first
        // and moved and resized afterwards.
        const CPointsRect placed = FitPicture(boxRect, picture.GetProperty(xl::kWidth).ToDouble(),
                                              picture.GetProperty(xl::kHeight).ToDouble());
        picture.SetProperty(xl::kLeft, CVariant::FromDouble(placed.left));
        picture.SetProperty(xl::kTop, CVariant::FromDouble(placed.top));
        picture.SetProperty(xl::kWidth, CVariant::FromDouble(placed.width));
        picture.SetProperty(xl::kHeight, CVariant::FromDouble(placed.height));
        COleDispatchDriver border;
        GetObjectProperty(picture, xl::kBorder, border);
        border.SetProperty(xl::kLineStyle, CVariant(xl::kLineStyleNone));
    } catch (const CException&) {
        // The exception stops here, so one bad picture costs a message and the caller can go on
        // with the remaining tags. A picture already inserted when a later step fails stays in the
        // sheet.
        AfxMessageBox(AfxLoadString(IDS_PICTURE_INSERT_FAILED), MB_OK);
    }
}
