#pragma once

#include "drivers/excel/ExcelTag.h"
#include "framework/OleDispatchDriver.h"

class CFillAnswers;

// Replaces the tag of a found cell by its answer; a list spreads its values
// down the column or along the row from that cell.
void FillCell(COleDispatchDriver& sheet, COleDispatchDriver& cell, const CExcelTag& tag, CFillAnswers& answers);
