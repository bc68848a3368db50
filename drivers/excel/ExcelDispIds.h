#pragma once

#include <windows.h>
#include <ole2.h>

// The host's published dispatch ids of the members sheetlink calls.
// Stated apart from the host stand-in's table and its tests' on purpose: each checks the others.
namespace xl {
const DISPID kWorkbooks = 0x23C;
const DISPID kActiveSheet = 0x133;
const DISPID kStartupPath = 0x181;
const DISPID kVisible = 0x22E;
const DISPID kOpen = 0x2AA;
const DISPID kAdd = 0xB5;
const DISPID kCount = 0x76;
const DISPID kRunAutoMacros = 0x27A;
const DISPID kSaved = 0x12A;
const DISPID kUsedRange = 0x19C;
const DISPID kRange = 0xC5;
const DISPID kTextBoxes = 0x309;
const DISPID kPictures = 0x303;
const DISPID kFind = 0x18E;
const DISPID kFindNext = 0x18F;
const DISPID kRow = 0x101;
const DISPID kColumn = 0xF0;
const DISPID kValue = 6;
const DISPID kInsert = 0xFC;
const DISPID kText = 0x8A;
const DISPID kLeft = 0x7F;
const DISPID kTop = 0x7E;
const DISPID kWidth = 0x7A;
const DISPID kHeight = 0x7B;
const DISPID kDelete = 0x75;
const DISPID kBorder = 0x80;
const DISPID kLineStyle = 0x77;

const long kShiftDown = -4121;
const long kShiftToRight = -4161;
const long kLineStyleNone = -4142;
const long kRunAutoOpen = 1;
}  // namespace xl
