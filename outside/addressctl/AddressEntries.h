#pragma once

#include <map>
#include <string>
#include <vector>
#include "outside/addressctl/CsvReader.h"

// One entry of the address book: its texts by field number. The columns a
// book file may have and their numbers: "First Name" 6, "Last Name" 17,
// "Title" 23, "Company" 22, "Street" 42, "City" 40, "State" 41,
// "Postal Code" 43, "Country" 39, "Phone" 26, "Fax" 36, "Email" 53.
class CAddressEntry {
public:
    // Empty text for a number the book has no column for.
    std::string Field(long number) const;
    void SetField(long number, std::string text);
    // What the pick list shows: "First Last", or "Last, First" when the
    // last name goes first.
    std::string ListText(bool lastNameFirst) const;

private:
    std::map<long, std::string> m_fields;
};

// The field number of a column name (blanks around it and the case of A-Z
// ignored), or 0 for a column the book does not use.
long AddressFieldOfColumn(const std::string& name);

// The entries of a book: the first record names the columns, each further
// record is one entry; a field beyond the header's columns is ignored, a
// missing one is empty. Line breaks inside a value become CR LF, whichever
// the file used. Of two columns with one name, the first counts.
std::vector<CAddressEntry> AddressEntriesFromCsv(const CsvText& csv);

// Reads and parses a book file. COleDispatchException, its description
// naming the file and the reason, when the file cannot be read or a quoted
// field is left open.
std::vector<CAddressEntry> ReadAddressBook(const std::string& path);
