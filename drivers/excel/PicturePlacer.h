#pragma once

#include <string>
#include "framework/OleDispatchDriver.h"

// Puts the picture file into the sheet over the text box that held its
// tag, fitted and centred in the box, without a border. Failures are shown
// to the user; the fill goes on.
void PlacePicture(COleDispatchDriver& sheet, COleDispatchDriver& box, const std::string& path);
