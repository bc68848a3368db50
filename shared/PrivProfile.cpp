#include "shared/PrivProfile.h"

#include <algorithm>
#include <cstdlib>
#include "framework/WindowsFolder.h"
#include "shared/ProfileEscape.h"

namespace {

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CTmPrivProfile::CTmPrivProfile(const std::string& file, int escape) : m_escape(escape) { SetFile(file); }

int CTmPrivProfile::SetFile(const std::string& file) {
    m_file = file;
    m_list.clear();
    m_keyList.clear();
    // The profile functions look for a bare name in the Windows directory, so the existence check
    // does the same. m_file keeps the name as given.
    const bool bare = file.find('\\') == std::string::npos;
    return FileExists(bare ? AfxWindowsFolder() + file : file) ? 1 : 0;
}

void CTmPrivProfile::SetMissingFileHandler(TmMissingFileHandler handler, DWORD data) {
    m_handler = handler;
    m_handlerData = data;
}

std::string CTmPrivProfile::Encode(const std::string& text) const { return m_escape ? TmEscapeProfileText(text) : text; }

std::string CTmPrivProfile::Decode(const std::string& text) const {
    return m_escape ? TmUnescapeProfileText(text) : text;
}

// Without a handler the answer is true and Windows deals with a missing file. With one, the test
// repeats after each nonzero answer, so a handler must in the end name an existing file or return
// 0.
bool CTmPrivProfile::FileAvailable() {
    if (!m_handler) return true;
    while (!FileExists(m_file)) {
        if (!m_handler(m_handlerData, &m_file, 1)) return false;
    }
    return true;
}

int CTmPrivProfile::GetString(const std::string& section, const std::string& key, const std::string& def,
                              std::string& out) {
    out.clear();
    // When the handler gives up, the caller gets empty text and 0, not the default.
    if (!FileAvailable()) return 0;
    // Room for kValueLimit characters and the NUL; Windows cuts a longer value to fit.
    char buffer[kValueLimit + 1] = {};
    const DWORD n = GetPrivateProfileStringA(Encode(section).c_str(), Encode(key).c_str(), def.c_str(), buffer,
                                             sizeof buffer, m_file.c_str());
    out.assign(buffer, n);
    // The default was passed in unescaped, so a result equal to it is not decoded.
    if (m_escape && out != def) out = Decode(out);
    return static_cast<int>(out.size());
}

int CTmPrivProfile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    if (!FileAvailable()) return 0;
    return WritePrivateProfileStringA(Encode(section).c_str(), Encode(key).c_str(), Encode(value).c_str(),
                                      m_file.c_str())
               ? 1
               : 0;
}

int CTmPrivProfile::GetInt(const std::string& section, const std::string& key, int def) {
    if (!FileAvailable()) return 0;
    return static_cast<int>(
        GetPrivateProfileIntA(Encode(section).c_str(), Encode(key).c_str(), def, m_file.c_str()));
}

int CTmPrivProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

int CTmPrivProfile::DeleteSection(const std::string& section) {
    // A null key name makes Windows remove the whole section. The missing-file handler is not
    // asked here.
    return WritePrivateProfileStringA(Encode(section).c_str(), nullptr, nullptr, m_file.c_str()) ? 1 : 0;
}

int CTmPrivProfile::GetFirstKey(const std::string& section, std::string& out) {
    out.clear();
    m_keyList.clear();
    if (!FileAvailable()) return 0;
    m_keyList = KeyNames(Encode(section));
    // The names come NUL-separated, the last one NUL-terminated too.
    if (!m_keyList.empty() && m_keyList.back() == '\0') m_keyList.pop_back();
    for (char& c : m_keyList) {
        if (c == '\0') c = '\t';
    }
    out = Decode(m_keyList.substr(0, m_keyList.find('\t')));
    return static_cast<int>(out.size());
}

std::string CTmPrivProfile::KeyNames(const std::string& encodedSection) const {
    std::vector<char> buffer;
    DWORD n = 0;
    // Doubling: a section of many keys costs a few reads, not one per 200 bytes.
    for (DWORD size = 200;; size *= 2) {
        buffer.assign(size, '\0');
        n = GetPrivateProfileStringA(encodedSection.c_str(), nullptr, "", buffer.data(), size, m_file.c_str());
        if (n + 2 < size) break;
    }
    return std::string(buffer.data(), n);
}

std::vector<int> CTmPrivProfile::GetNumberedKeys(const std::string& section, int count) {
    std::vector<int> keys;
    if (count <= 0 || !FileAvailable()) return keys;
    const std::string names = KeyNames(Encode(section));
    for (size_t start = 0; start < names.size();) {
        size_t end = names.find('\0', start);
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        // Decimal without leading zeros, as the lists are written.
        if (name.empty() || name.size() > 10 || name[0] == '0' ||
            name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long long number = std::atoll(name.c_str());
        if (number <= count) keys.push_back(static_cast<int>(number));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<std::string> CTmPrivProfile::GetNumberedList(const std::string& section, int count) {
    std::vector<std::string> values;
    const std::vector<int> keys = GetNumberedKeys(section, std::min(count, kListLimit));
    if (keys.empty()) return values;
    values.resize(keys.back());
    for (int key : keys) GetString(section, std::to_string(key), "", values[key - 1]);
    return values;
}

// The value is decoded before it is split. With a comma, "1,2,,3" gives 1 and 2, and "1,2," gives
// the same two.
int CTmPrivProfile::GetList(const std::string& section, const std::string& key, char separator) {
    m_list.clear();
    std::string value;
    GetString(section, key, "", value);
    size_t start = 0;
    while (start < value.size()) {
        const size_t end = value.find(separator, start);
        const std::string piece = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece.empty()) break;
        m_list.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return static_cast<int>(m_list.size());
}

// An index out of range gives -1, which no real item returns.
int CTmPrivProfile::GetListItem(int index, std::string& out) const {
    if (index < 0 || index >= static_cast<int>(m_list.size())) {
        out.clear();
        return -1;
    }
    out = m_list[index];
    return static_cast<int>(out.size());
}

// An index out of range and an item that does not start with a number both give 0.
int CTmPrivProfile::GetListInt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_list.size())) return 0;
    return std::atoi(m_list[index].c_str());
}
