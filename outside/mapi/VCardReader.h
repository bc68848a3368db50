#pragma once

#include <string>
#include <vector>

// What the address book takes from one card, in the ANSI code page.
struct VCard {
    std::string name;        // FN, else built from N
    std::string title;       // TITLE
    std::string company;     // ORG's first component
    std::string street;      // the work ADR (else the first): its lines joined by CR LF
    std::string locality;
    std::string region;
    std::string postalCode;
    std::string country;
    std::string phone;       // TEL: work voice, work, voice, else any that is no fax
    std::string fax;         // a TEL of type FAX, a work one first
    std::string email;       // the preferred EMAIL, else the first
};

// The cards of a vCard file (2.1 or 3.0), in file order. Cards without a
// name, without END or broken by another BEGIN are skipped.
std::vector<VCard> ParseVCards(const std::string& bytes);

// Whether the bytes are a vCard file at all: a BEGIN:VCARD line, or nothing
// but blanks (an empty book).
bool LooksLikeVCardFile(const std::string& bytes);

enum class VCardFileStatus {
    kOk,
    kMissing,     // no such file (or no name given)
    kUnreadable,  // there, but it cannot be read
    kNotVCard,    // read, but not a vCard file
};

VCardFileStatus ReadVCardFile(const std::string& path, std::vector<VCard>& cards);
