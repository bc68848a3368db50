/*
 * Turns a member's name into a relative Windows path, checking it part by part between
 * backslashes.
 */
#include "outside/pack/EntryPath.h"

bool PackEntryPath(const std::string& name, std::string& path) {
    path = name;
    for (char& c : path)
        if (c == '/') c = '\\';
    if (path.empty() || path[0] == '\\' || path.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // An empty part also gives npos, so "a\\b" fails; after "a\" start equals the size and the
        // loop ends.
        if (part.find_first_not_of(". ") == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}
