#pragma once

#include <string>

// The control's settings file and journal sit beside its DLL
// (addressctl.ini, addressctl.log), so that each test's copy has its own.

// [Book] File= of the settings file, read afresh at each call; empty when
// it is not set.
std::string ReadBookFileSetting();

