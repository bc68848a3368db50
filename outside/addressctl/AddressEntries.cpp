/*
 * Turns a CSV book file into entries whose texts are keyed by field number. ReadAddressBook loads
 * the whole file into memory, has ParseCsv split it and passes the records to
 * AddressEntriesFromCsv, which maps the header names to numbers once and then fills one entry per
 * further record. A file that cannot be read or an unclosed quote ends in an exception, while
 * unknown columns and short records are tolerated.
 */
#include "outside/addressctl/AddressEntries.h"

#include <set>
#include <utility>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"
#include "framework/OleException.h"

namespace {

struct Column {
    const char* name;
    long field;
};

// No column may have number 0 here, because AddressFieldOfColumn returns 0 for a name that is not
// in the table.
const Column kColumns[] = {
    {"First Name", 6}, {"Last Name", 17},  {"Title", 23},   {"Company", 22}, {"Street", 42}, {"City", 40},
    {"State", 41},     {"Postal Code", 43}, {"Country", 39}, {"Phone", 26},   {"Fax", 36},    {"Email", 53},
};

// ListText looks names up by these two, so they must equal the table's numbers for "First Name"
// and "Last Name".
constexpr long kFirstName = 6;
constexpr long kLastName = 17;
// A book is a list of addresses: anything bigger is not one.
constexpr LONGLONG kMaxFileBytes = 16 * 1024 * 1024;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone leaves here, since substr would throw on a start of npos. Otherwise "
    // City " has its first character at 2 and its last at 5, so 4 characters are taken.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string WithCrLf(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Skipping the LF of a CR LF pair keeps one break from becoming two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += "\r\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

[[noreturn]] void CannotRead(const std::string& path, DWORD error) {
    throw COleDispatchException("The address book file cannot be read: " + path + " (error " + std::to_string(error) +
                                    ").",
                                0, HRESULT_FROM_WIN32(error));
}

std::string ReadWholeFile(const std::string& path) {
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) CannotRead(path, GetLastError());
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size)) CannotRead(path, GetLastError());
    // The limit comes before the casts below, so the size fits both size_t and the DWORD that
    // ReadFile takes.
    if (size.QuadPart > kMaxFileBytes) CannotRead(path, ERROR_FILE_TOO_LARGE);
    std::string text(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips the read and gives empty text, which ends as a book without entries.
    if (!text.empty() && !ReadFile(file.Get(), &text[0], static_cast<DWORD>(text.size()), &read, nullptr))
        CannotRead(path, GetLastError());
    // Fewer bytes than the size reported may arrive if the file shrinks in between; the unread
    // rest is cut off.
    text.resize(read);
    return text;
}

}  // namespace

std::string CAddressEntry::Field(long number) const {
    const auto found = m_fields.find(number);
    return found == m_fields.end() ? std::string() : found->second;
}

void CAddressEntry::SetField(long number, std::string text) { m_fields[number] = std::move(text); }

std::string CAddressEntry::ListText(bool lastNameFirst) const {
    // The separator stays when a name is missing: a lone last name Smith gives " Smith" or "Smith,
    // ".
    return lastNameFirst ? Field(kLastName) + ", " + Field(kFirstName) : Field(kFirstName) + " " + Field(kLastName);
}

long AddressFieldOfColumn(const std::string& name) {
    const std::string bare = Trimmed(name);
    for (const Column& column : kColumns) {
        if (AsciiEqualNoCase(bare, column.name)) return column.field;
    }
    return 0;
}

std::vector<CAddressEntry> AddressEntriesFromCsv(const CsvText& csv) {
    std::vector<CAddressEntry> entries;
    if (csv.records.empty()) return entries;
    // The field number of each column; 0 for a column not used.
    std::vector<long> fields;
    std::set<long> taken;
    for (const std::string& name : csv.records.front()) {
        const long field = AddressFieldOfColumn(name);
        // The insert fails for a number already taken, so the header "City,Notes,city" gives 40,
        // 0, 0. Unused columns still get a place, because fields is indexed by column position.
        fields.push_back(field != 0 && taken.insert(field).second ? field : 0);
    }
    for (size_t r = 1; r < csv.records.size(); ++r) {
        const std::vector<std::string>& record = csv.records[r];
        CAddressEntry entry;
        for (size_t c = 0; c < record.size() && c < fields.size(); ++c) {
            if (fields[c] != 0) entry.SetField(fields[c], WithCrLf(record[c]));
        }
        // A record without any used column is added too, as an entry with no texts.
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<CAddressEntry> ReadAddressBook(const std::string& path) {
    const CsvText csv = ParseCsv(ReadWholeFile(path));
    // This must be tested before building entries: the records stop before the open one, and the
    // book would otherwise come out silently shortened.
    if (csv.openQuoteLine != 0)
        throw COleDispatchException("The address book file is not valid CSV: " + path +
                                        " (the quoted field begun on line " + std::to_string(csv.openQuoteLine) +
                                        " is never closed).",
                                    0, HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
    return AddressEntriesFromCsv(csv);
}
