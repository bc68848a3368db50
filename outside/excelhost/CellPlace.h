#pragma once

#include "outside/excelhost/TableTree.h"
#include "outside/excelhost/Xml.h"

// Where a cell's top left corner lies on its sheet, in points: the widths
// of the columns to its left and the heights of the rows above it, from
// the table's styles. Hidden ones count nothing; ones without a size have
// the size that a sheet's columns and rows have by default.
double CellLeft(IXMLDOMDocument* doc, const CTableTree& table, long col);
double CellTop(IXMLDOMDocument* doc, const CTableTree& table, long row);
