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

    static constexpr int kValueLimit = 1024;

private:
    std::string Encode(const std::string& text) const;
    std::string Decode(const std::string& text) const;
    bool FileAvailable();

    std::vector<std::string> m_list;
    int m_escape = 1;
    std::string m_file;
    std::string m_keyList;
    TmMissingFileHandler m_handler = nullptr;
    DWORD m_handlerData = 0;
};
