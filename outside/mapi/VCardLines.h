#pragma once

#include <string>
#include <vector>

// One parameter of a vCard property line. A bare parameter ("WORK",
// "QUOTED-PRINTABLE") is filed under the name it stands for (TYPE, ENCODING).
struct VCardParam {
    std::string name;
    std::string value;
};

// One logical property line: "group.NAME;param;param:value", unfolded, with
// quoted-printable soft line breaks joined; the value still encoded.
struct VCardProperty {
    std::string group;
    std::string name;
    std::vector<VCardParam> params;
    std::string value;

    // The parameter's value (the first one given), or empty.
    std::string Param(const char* paramName) const;
    // The types its TYPE parameters list ("TYPE=WORK,FAX", "WORK").
    std::vector<std::string> Types() const;
    bool HasType(const char* type) const;
    // Whether it has a type other than PREF.
    bool HasAnyType() const;
    bool Is(const char* propertyName) const;
};

// The file's bytes as property lines. Lines without a colon are dropped.
std::vector<VCardProperty> SplitVCardLines(const std::string& bytes);
