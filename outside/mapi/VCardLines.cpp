/*
 * Turns the raw bytes of a vCard file into property records. The bytes are cut into physical
 * lines, these are joined into logical ones, and each logical line is parsed into group, name,
 * parameters and value. Joining has to come first, because a continuation line may hold no colon
 * or one that belongs to the value. Values stay encoded; the record's query methods compare names
 * and types without regard to case.
 */
#include "outside/mapi/VCardLines.h"

#include "framework/AsciiCase.h"

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The physical lines, whatever mix of CR LF, LF and CR ends them.
std::vector<std::string> PhysicalLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && !IsLineBreak(bytes[end])) ++end;
        lines.push_back(bytes.substr(start, end - start));
        // CR LF counts as one break, so "A\r\nB" gives two lines and not an empty one between
        // them. A break at the very end adds no empty line.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

bool IsQuotedPrintableHeader(const std::string& line) {
    const size_t colon = line.find(':');
    // Without a colon, find gives npos and the whole line is taken as the header.
    std::string header = line.substr(0, colon);
    for (char& c : header) c = AsciiLower(c);
    return header.find("quoted-printable") != std::string::npos;
}

// Joins folded lines (a continuation starts with a blank or a tab, which
// goes) and quoted-printable soft breaks (a value line ending in '=').
std::vector<std::string> LogicalLines(const std::string& bytes) {
    std::vector<std::string> logical;
    bool softBreak = false;
    for (const std::string& line : PhysicalLines(bytes)) {
        // Tested before folding: after a soft break the next line belongs to the value as it
        // stands, so a leading blank there is kept.
        if (!logical.empty() && softBreak) {
            logical.back().pop_back();  // the '=' of the soft break
            logical.back() += line;
        } else if (!logical.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            logical.back() += line.substr(1);
        } else {
            logical.push_back(line);
        }
        const std::string& current = logical.back();
        // Looks at the joined line, so a value may run over several soft breaks and the header is
        // still found at its start. The header test matters because base64 values can end in '='
        // as padding, which must not swallow the next line.
        softBreak = !current.empty() && current.back() == '=' && current.find(':') != std::string::npos &&
                    IsQuotedPrintableHeader(current);
    }
    return logical;
}

bool IsEncodingName(const std::string& word) {
    return AsciiEqualNoCase(word, "QUOTED-PRINTABLE") || AsciiEqualNoCase(word, "BASE64") ||
           AsciiEqualNoCase(word, "8BIT") || AsciiEqualNoCase(word, "7BIT") || AsciiEqualNoCase(word, "B");
}

VCardParam ParseParam(const std::string& text) {
    const size_t equals = text.find('=');
    // vCard 2.1 allows bare parameters: "BASE64" becomes ENCODING=BASE64, while "WORK" becomes
    // TYPE=WORK.
    if (equals == std::string::npos) return {IsEncodingName(text) ? "ENCODING" : "TYPE", text};
    std::string value = text.substr(equals + 1);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return {text.substr(0, equals), value};
}

// "group.NAME;a=b;c:value": the header ends at the first colon outside quotes.
bool ParseLine(const std::string& line, VCardProperty& property) {
    bool quoted = false;
    size_t colon = std::string::npos;
    std::vector<size_t> semicolons;
    for (size_t i = 0; i < line.size(); ++i) {
        // Quotes shield separators: in "ADR;LABEL="a;b:c":x" only the last colon ends the header.
        if (line[i] == '"') quoted = !quoted;
        else if (!quoted && line[i] == ';') semicolons.push_back(i);
        else if (!quoted && line[i] == ':') {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos) return false;
    const size_t nameEnd = semicolons.empty() ? colon : semicolons.front();
    std::string name = line.substr(0, nameEnd);
    // Searches from the right, so "item1.TEL" splits into group "item1" and name "TEL", and
    // further dots stay in the group.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        property.group = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    property.name = name;
    // The colon closes the last parameter. In "TEL;WORK;VOICE:555" the positions become 3, 8 and
    // 14, and the text between neighbours gives "WORK" and "VOICE".
    semicolons.push_back(colon);
    for (size_t i = 0; i + 1 < semicolons.size(); ++i) {
        const std::string text = line.substr(semicolons[i] + 1, semicolons[i + 1] - semicolons[i] - 1);
        if (!text.empty()) property.params.push_back(ParseParam(text));
    }
    property.value = line.substr(colon + 1);
    return !property.name.empty();
}

}  // namespace

std::string VCardProperty::Param(const char* paramName) const {
    for (const VCardParam& param : params) {
        if (AsciiEqualNoCase(param.name, paramName)) return param.value;
    }
    // A missing parameter cannot be told from one given with an empty value.
    return {};
}

std::vector<std::string> VCardProperty::Types() const {
    std::vector<std::string> types;
    for (const VCardParam& param : params) {
        if (!AsciiEqualNoCase(param.name, "TYPE")) continue;
        size_t start = 0;
        for (;;) {
            const size_t comma = param.value.find(',', start);
            // In "WORK,FAX" the comma is at 4, giving "WORK" and then "FAX" from 5 on. For the
            // last piece comma is npos, and substr stops at the end of the text.
            types.push_back(param.value.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return types;
}

bool VCardProperty::HasType(const char* type) const {
    for (const std::string& each : Types()) {
        if (AsciiEqualNoCase(each, type)) return true;
    }
    return false;
}

bool VCardProperty::HasAnyType() const {
    for (const std::string& each : Types()) {
        // PREF ranks a number but does not say what kind it is, so "TEL;PREF" still counts as
        // having no type.
        if (!each.empty() && !AsciiEqualNoCase(each, "PREF")) return true;
    }
    return false;
}

bool VCardProperty::Is(const char* propertyName) const { return AsciiEqualNoCase(name, propertyName); }

std::vector<VCardProperty> SplitVCardLines(const std::string& bytes) {
    std::vector<VCardProperty> properties;
    for (const std::string& line : LogicalLines(bytes)) {
        VCardProperty property;
        // A line that fails may leave the record partly filled; it is new for each line, so
        // nothing carries over.
        if (ParseLine(line, property)) properties.push_back(std::move(property));
    }
    return properties;
}
