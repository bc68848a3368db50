#pragma once

#include "framework/OleDispatchDriver.h"

// Attaches application to the running host, or starts one; false when
// neither works.
bool GetOrStartExcel(COleDispatchDriver& application);

// The process-wide connection to the host, made on first use and made once
// more when the host went away; null (after a message) when it cannot be
// reached.
COleDispatchDriver* ExcelApplication();

// Opens the product's start-up workbook in a newly connected host and runs
// its auto-open macros; failures are reported and the work goes on.
void OpenStartupWorkbook(COleDispatchDriver& application);

// Lets the process-wide connection go, before OLE ends.
void ReleaseExcelApplication();
