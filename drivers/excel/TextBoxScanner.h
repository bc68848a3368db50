#pragma once

#include <string>
#include "drivers/excel/ExcelTag.h"

// What the scanner asks of its caller for each tag it completes.
class CTextBoxTagSink {
public:
    virtual ~CTextBoxTagSink() = default;
    // The tag's answer when filling, empty when only listing.
    virtual std::string OnTag(const CExcelTag& tag) = 0;
    // The box's text could not be read as tags; called once per box.
    virtual void OnParseError(const std::string& boxText) = 0;
};

// Reads the tags out of one text box's text and builds the text that
// replaces it: tags give way to their text answers, and lines left holding
// only empty answers go with their line feeds.
class CTextBoxScanner {
public:
    // The output text; what was built before a parse error is kept.
    std::string Scan(const std::string& boxText, CTextBoxTagSink& sink);

    static const char kParseErrorMessage[];
};
