#pragma once

#include <string>

// The open dialog's types from the import filter registry: each filter's
// "description|pattern", then "All Graphic Files" with their patterns, then
// "All Files (*.*)|*.*||". Returns the number of filters listed.
int BuildFilterList(std::string& list);
