/*
 * Saves a field's text as short numbered lines in a section of its own, and writes that section's
 * name to [Fill] as the answer. SaveAnswer cuts the text into pieces, then breaks each piece at
 * its carriage returns.
 */
#include "wizard/TagML.h"

#include <vector>
#include "shared/PrivProfile.h"

namespace {

// Fields alive now, not fields ever made: the destructor counts down, so numbering starts at ML1
// again once they are all gone.
int liveFields = 0;

// Pieces of at most 64 characters, cut at the last space before the limit
// (the space is dropped); a stretch without a space is cut at 64.
std::vector<std::string> CutIntoPieces(const std::string& text) {
    std::vector<std::string> pieces;
    const size_t length = text.size();
    size_t s = 0;
    while (s < length) {
        // With exactly 64 characters left, e equals length and text[e] reads the string's
        // terminating null, which is allowed.
        size_t e = length < s + 64 ? length - 1 : s + 64;
        while (e > s && text[e] != ' ') --e;
        if (e == s) {
            pieces.push_back(text.substr(s, 64));
            s += 64;
        } else {
            pieces.push_back(text.substr(s, e - s));
            s = e + 1;
        }
    }
    return pieces;
}

}  // namespace

CTagML::CTagML(const std::string& tagText)
    : CTagEditCtl(tagText, 5, WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE) {
    m_sectionName = "ML" + std::to_string(liveFields + 1);
    ++liveFields;
}

CTagML::~CTagML() { --liveFields; }

void CTagML::SaveAnswer(CTmPrivProfile& commandFile) {
    commandFile.WriteString("Fill", m_tagText, m_sectionName);
    const auto pieces = CutIntoPieces(m_value);
    commandFile.WriteInt(m_sectionName, "Num", static_cast<int>(pieces.size()));

    int number = 1;
    auto writeLine = [&](const std::string& line) { commandFile.WriteString(m_sectionName, std::to_string(number++), line); };
    for (const auto& piece : pieces) {
        std::string line;
        for (size_t i = 0; i < piece.size(); ++i) {
            if (piece[i] != '\r') {
                line += piece[i];
                continue;
            }
            if (!line.empty()) writeLine(line);
            line.clear();
            writeLine("\\n");
            ++i;  // the line feed after the carriage return
        }
        if (!line.empty()) writeLine(line);
    }
    // Replaces the piece count with the number of lines written, as line breaks add lines:
    // "ab\r\ncd" is one piece but three lines.
    commandFile.WriteInt(m_sectionName, "Num", number - 1);
}

int CTagML::GetWidth() { return 120; }

int CTagML::GetHeight() { return 39; }
