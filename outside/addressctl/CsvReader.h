#pragma once

#include <string>
#include <vector>

// Comma-separated values as RFC 4180 lays them out: records end at CR LF
// (a lone LF or CR is taken as well); a field that begins with a double
// quote runs to the next lone quote, holding commas, line breaks and
// doubled quotes (each one quote). Leniencies: an empty line is no record,
// text after a closing quote is kept, a quote inside an unquoted field is
// an ordinary character. Records may differ in their number of fields.
struct CsvText {
    std::vector<std::vector<std::string>> records;
    // 0 when every quoted field was closed; else the line (from 1) on which
    // the field left open began. The records then stop before that record.
    size_t openQuoteLine = 0;
};

CsvText ParseCsv(const std::string& text);
