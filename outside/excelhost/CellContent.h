#pragma once

#include <string>
#include "outside/excelhost/Xml.h"

// One cell's content as the host sees it.
struct CCell {
    bool number = false;
    double value = 0;
    std::string text;  // what the cell shows
};

// The content of a cell's element; false for a cell without any.
bool ReadCell(IXMLDOMNode* element, CCell& cell);
// Puts the content into the cell's element in place of what it held (null
// empties it); the element's style, notes, merging and shapes stay.
void WriteCell(IXMLDOMDocument* doc, IXMLDOMNode* element, const CCell* cell);
// What the host shows for a number it was given.
std::string NumberText(double value);
