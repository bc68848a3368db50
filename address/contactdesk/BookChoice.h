#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "address/TmAddressRecord.h"

// Shows the remembered book (or, when none is remembered, the other book
// if it is usable, else MAPI's) and fills the record from the chosen
// entry; rewrites the remembered book only when it had to choose.
// Nonzero when an address was chosen.
int TmChooseAddress(HWND parent, TmAddressRecord* record);

// The books that can be used now, "Windows" first.
std::vector<std::string> TmUsableBooks();
