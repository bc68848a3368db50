#pragma once

#include <windows.h>
#include <string>
#include <vector>

// The entries of a dialog's combo box, in order.
std::vector<std::string> ComboItems(HWND dialog, int id);
