#include "wizard/BorderCatalogue.h"

#include <climits>
#include <set>
#include "shared/InstallData.h"
#include "shared/PrivProfile.h"

namespace {

// Plain decimal digits whose value fits an int; false for anything else
// (signs, blanks, an empty text, overflow).
bool ParseDecimal(const std::string& text, int& value) {
    if (text.empty()) return false;
    long long total = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        total = total * 10 + (c - '0');
        if (total > INT_MAX) return false;
    }
    value = static_cast<int>(total);
    return true;
}

// "Num" read the way a profile integer reads, but never wrapping: a minus
// sign gives none, digits past the int range give the largest count.
int ParseCount(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    if (text[i] == '-') return 0;
    if (text[i] == '+') ++i;
    long long total = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        total = total * 10 + (text[i] - '0');
        if (total > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(total);
}

// The entry numbers in 1 ... count that have a key, as the key list names
// them (a key "01" is not entry 1: the profile would not find it so).
std::set<int> PresentEntries(CTmPrivProfile& profile, const std::string& section, int count) {
    std::string first;
    profile.GetFirstKey(section, first);
    const std::string& keys = profile.GetKeyList();
    std::set<int> present;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t end = keys.find('\t', start);
        if (end == std::string::npos) end = keys.size();
        const std::string key = keys.substr(start, end - start);
        int number = 0;
        if (ParseDecimal(key, number) && key[0] != '0' && number <= count) present.insert(number);
        start = end + 1;
    }
    return present;
}

bool ReadEntry(CTmPrivProfile& profile, const std::string& section, int number, BorderRecord& out) {
    if (profile.GetList(section, std::to_string(number), ',') != 4) return false;
    std::string startChar;
    std::string sampleId;
    profile.GetListItem(0, out.name);
    profile.GetListItem(1, out.font);
    profile.GetListItem(2, startChar);
    profile.GetListItem(3, sampleId);
    return ParseDecimal(startChar, out.startChar) && ParseDecimal(sampleId, out.sampleId);
}

}  // namespace

std::string BorderCatalogueFile() {
    const std::string folder = CTmInstallData().GetInstallDir();
    return folder.empty() ? std::string() : folder + "\\Borders.dat";
}

BorderSet ReadBorderSet(const std::string& file, const std::string& set) {
    BorderSet result;
    if (file.empty()) return result;
    CTmPrivProfile profile(file, 1);
    const std::string section = "Borders " + set;
    std::string num;
    profile.GetString(section, "Num", "", num);
    const int count = ParseCount(num);
    if (count <= 0) return result;
    long long expected = 1;  // the first number not yet read; past INT_MAX after the last
    for (int number : PresentEntries(profile, section, count)) {
        if (number > expected) result.malformed.push_back(static_cast<int>(expected));
        BorderRecord record;
        if (ReadEntry(profile, section, number, record)) {
            result.borders.push_back(record);
        } else {
            result.malformed.push_back(number);
        }
        expected = number + 1LL;
    }
    if (expected <= count) result.malformed.push_back(static_cast<int>(expected));
    return result;
}

bool IsSampleResourceId(long long id) { return id >= 1 && id <= 65535; }
