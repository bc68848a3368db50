#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "framework/Object.h"

// Asked when the profile's file does not exist: (data, file name, 1).
// Nonzero means try again (the handler may have changed the name).
using TmMissingFileHandler = int (*)(DWORD data, std::string* fileName, int reserved);

// One INI file, through the Windows profile functions, with the suite's
// optional escaping of section names, keys and values.
class CTmPrivProfile : public CObject {
public:
    CTmPrivProfile() = default;
    CTmPrivProfile(const std::string& file, int escape);

    // Nonzero when the file exists; a name without a backslash is taken
    // relative to the Windows directory.
    int SetFile(const std::string& file);
    void SetEscape(int escape) { m_escape = escape; }
    void SetMissingFileHandler(TmMissingFileHandler handler, DWORD data);
    const std::string& GetFile() const { return m_file; }

    int GetString(const std::string& section, const std::string& key, const std::string& def, std::string& out);
    int WriteString(const std::string& section, const std::string& key, const std::string& value);
    int GetInt(const std::string& section, const std::string& key, int def);
    int WriteInt(const std::string& section, const std::string& key, int value);
    int DeleteSection(const std::string& section);

    // The section's first key; all its keys are kept, tab-separated.
    int GetFirstKey(const std::string& section, std::string& out);
    const std::string& GetKeyList() const { return m_keyList; }

    // Splits a value at a separator into the list; the first empty piece
    // ends it. Returns the number of items.
    int GetList(const std::string& section, const std::string& key, char separator);
    int GetListItem(int index, std::string& out) const;
    int GetListInt(int index) const;

    // The keys "1" ... count that the section holds, ascending. Numbered
    // lists are read through it, so a count as large as 2147483647 costs only
    // what the section holds.
    std::vector<int> GetNumberedKeys(const std::string& section, int count);
    // A numbered list's values "1" ... count, up to the highest of those keys
    // the section holds: a count beyond the file invents no entries, a key
    // missing before the last reads empty. Keys past kListLimit (more than a
    // sheet has rows) are not read.
    std::vector<std::string> GetNumberedList(const std::string& section, int count);

    static constexpr int kValueLimit = 1024;
    static constexpr int kListLimit = 65536;

private:
    std::string Encode(const std::string& text) const;
    std::string Decode(const std::string& text) const;
    bool FileAvailable();
    // The section's key names as the profile function gives them: each
    // NUL-terminated.
    std::string KeyNames(const std::string& encodedSection) const;

    std::vector<std::string> m_list;
    int m_escape = 1;
    std::string m_file;
    std::string m_keyList;
    TmMissingFileHandler m_handler = nullptr;
    DWORD m_handlerData = 0;
};
