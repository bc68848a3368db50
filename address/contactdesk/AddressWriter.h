#pragma once

#include <string>
#include "address/TmAddressRecord.h"

// A field's text as one profile line: each run of carriage returns and
// line feeds becomes one blank, so a value cannot add lines (or sections)
// to the caller's file. Nothing else is changed: no escaping, no quoting.
std::string TmProfileLine(const std::string& value);

// Writes the record's ten fields into the section of the file, one key
// each in the record's order, then flushes the profile cache. A failed
// write shows the "can't write" message naming the file and stops there:
// 0. Keys already written stay written.
int TmWriteAddressSection(const TmAddressRecord& record, const char* path, const char* section);
