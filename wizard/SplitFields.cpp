/*
 * Closes a field at each comma, so empty fields in between are kept: "a,,b," gives "a", "" and
 * "b", and a minimum of 5 adds two more empty ones.
 */
#include "wizard/SplitFields.h"

std::vector<std::string> SplitFields(const std::string& tagText, int minimum) {
    std::vector<std::string> fields;
    if (!tagText.empty()) {
        std::string field;
        for (char c : tagText) {
            if (c == ',') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        if (!field.empty()) fields.push_back(field);
    }
    if (minimum != -1) {
        while (static_cast<int>(fields.size()) < minimum) fields.emplace_back();
    }
    return fields;
}
