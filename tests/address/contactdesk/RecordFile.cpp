/*
 * Builds and reads address records by raw byte offset, and splits one section of a profile file
 * into its keys and values. RecordOf and FieldsOf share the kSlots table, so text written by one
 * is found by the other at the same place. Working on bytes instead of members lets a test notice
 * when the struct's layout moves.
 */
#include "tests/address/contactdesk/RecordFile.h"

#include <cstring>
#include "tests/support/TestFiles.h"

const char* const kRecordKeys[10] = {"Name",     "Title",   "Company", "Address1", "Address2",
                                     "Address3", "Country", "Phone",   "Fax",      "Email"};

namespace {

struct FieldSlot {
    // Counted in bytes from the record's start. Each slot begins where the one before ends, as
    // 1536 + 1024 = 2560, and the last ends at 6656.
    size_t offset;
    size_t size;
};

// The documented offsets and sizes, independent of the struct's declaration.
const FieldSlot kSlots[10] = {
    {0, 512},    {512, 512},  {1024, 512}, {1536, 1024}, {2560, 1024},
    {3584, 1024}, {4608, 512}, {5120, 512}, {5632, 512},  {6144, 512},
};

}  // namespace

std::vector<std::pair<std::string, std::string>> SectionLines(const std::string& path, const std::string& section) {
    const std::string text = ReadFileText(path);
    std::vector<std::pair<std::string, std::string>> lines;
    bool inside = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then lands past the end
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // A leading '[' makes the line a header, which also closes the section before it. Names
        // are compared with case.
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (!inside || line.empty()) continue;
        // A line without '=' becomes a key with an empty value, since substr with npos takes
        // everything.
        const size_t equals = line.find('=');
        lines.emplace_back(line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1));
    }
    return lines;
}

TmAddressRecord RecordOf(const std::vector<std::string>& fields, char fill) {
    TmAddressRecord record;
    std::memset(&record, fill, sizeof record);
    char* base = reinterpret_cast<char*>(&record);
    for (size_t i = 0; i < 10; ++i) {
        // Missing texts count as empty: the field gets its null at once and keeps the fill
        // character behind it.
        const std::string text = i < fields.size() ? fields[i] : "";
        const size_t length = text.size() < kSlots[i].size - 1 ? text.size() : kSlots[i].size - 1;
        std::memcpy(base + kSlots[i].offset, text.data(), length);
        base[kSlots[i].offset + length] = '\0';
    }
    return record;
}

std::vector<std::string> FieldsOf(const TmAddressRecord& record) {
    const char* base = reinterpret_cast<const char*>(&record);
    std::vector<std::string> fields;
    for (const FieldSlot& slot : kSlots) fields.emplace_back(base + slot.offset, strnlen(base + slot.offset, slot.size));
    return fields;
}
