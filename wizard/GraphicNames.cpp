#include "wizard/GraphicNames.h"

#include <climits>
#include "wizard/DisplayText.h"

int ParseGraphicNumber(const std::string& field) {
    if (field.empty()) return 0;
    long long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return 0;
    }
    return static_cast<int>(value);
}

namespace {
// "." and "..", and what Windows trims to them: only dots and blanks.
bool IsDotsAndBlanks(const std::string& part) {
    if (part.empty()) return false;
    for (char c : part) {
        if (c != '.' && c != ' ') return false;
    }
    return true;
}
}  // namespace

bool IsTemplateName(const std::string& name) {
    if (name.empty() || name.size() > 260) return false;
    if (name.find(':') != std::string::npos) return false;
    if (name[0] == '\\' || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        if (IsDotsAndBlanks(name.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

std::string TemplatePath(const std::string& clipartDir, const std::string& name) {
    if (clipartDir.empty()) return std::string();
    return clipartDir + "\\Template\\" + name;
}

std::wstring GraphicTitle(const std::string& title) {
    std::wstring text = ToDisplayText(title);
    // Every "&" of the title is a pair here, so an odd run at the end is a
    // pair the length limit cut in two.
    size_t run = 0;
    while (run < text.size() && text[text.size() - 1 - run] == L'&') ++run;
    if (run % 2 == 1) text.pop_back();
    return text;
}
