#pragma once

#include <string>
#include <utility>
#include <vector>
#include "address/TmAddressRecord.h"

// The record's key names in the record's order.
extern const char* const kRecordKeys[10];

// The lines of one section of a profile file as written, "key=value" split
// at the first '=' (the file's own bytes, nothing trimmed).
std::vector<std::pair<std::string, std::string>> SectionLines(const std::string& path, const std::string& section);

// A record with every byte set to a fill character and each field then
// given its text (cut to fit), at the documented offsets.
TmAddressRecord RecordOf(const std::vector<std::string>& fields, char fill = '\0');

// The record's fields as texts read at the documented offsets, each no
// further than its end.
std::vector<std::string> FieldsOf(const TmAddressRecord& record);
