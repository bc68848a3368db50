#pragma once

#include <windows.h>
#include <ole2.h>
#include <string>
#include "framework/ComPtr.h"

// Where and which Word is installed, from the registry and WIN.INI. Read
// only; a probe that finds nothing gives an empty text or 0.

// Word's App Paths entry.
std::string TmWordAppPath();
// The Word program, without the arguments of its command line.
std::string TmWordProgramPath();
// 1 when Word 8 is installed, else 0 (Word counts as 6/7 then).
int TmIsWord8();
// The automation interface of a running Word 8; none when there is none.
CComPtr<IDispatch> TmRunningWord();
