#pragma once

#include <string>

// The Windows folder with a closing backslash ("C:\windows\"); empty when
// the system does not tell it.
std::string AfxWindowsFolder();
