#include "drivers/excel/MultiLineText.h"

namespace {
const size_t kPieceLength = 64;

bool IsLineBreak(const std::string& line) { return line == "\\n"; }

// A piece of a blank-less word: the wizard cut it without dropping a blank.
bool IsCutWord(const std::string& line) {
    return line.size() == kPieceLength && line.find(' ') == std::string::npos;
}
}  // namespace

std::string JoinMultiLineText(const std::vector<std::string>& lines) {
    std::string text;
    const std::string* previous = nullptr;
    for (const std::string& line : lines) {
        if (IsLineBreak(line)) {
            text += '\n';
        } else {
            if (previous && !IsLineBreak(*previous) && !IsCutWord(*previous)) text += ' ';
            text += line;
        }
        previous = &line;
    }
    return text;
}
