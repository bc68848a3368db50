#pragma once

#include <memory>
#include <string>
#include "outside/wordhost/CalendarTable.h"
#include "outside/wordhost/MacroProfile.h"
#include "outside/wordhost/RtfNode.h"

// What goes in place of one tag: text, a picture or a table.
struct CWordAnswer {
    std::wstring text;
    std::unique_ptr<CRtfNode> picture;
    CTableRows table;

    bool Empty() const { return text.empty() && !picture && table.empty(); }
};

// The wizard's answers in the command file, looked up the way the drivers
// do: "DT" today's date, "My:" from [MyRecord], "GR," pictures under
// "GR" and the digit after the comma, "CA," a calendar of [Calendar],
// "Col:"/"Row:" the items of the list's section, "ML" the lines of the
// section its answer names, anything else [Fill] under the whole tag text.
class CWordAnswers {
public:
    // Pictures are shrunk to maxWidthTwips, tables made that wide.
    CWordAnswers(const std::string& commandFile, long maxWidthTwips);

    // std::exception for an answer that cannot go in (a bad picture, a
    // calendar date the wizard never writes).
    CWordAnswer Answer(const std::wstring& tagText) const;

private:
    CWordAnswer Picture(const std::wstring& path) const;
    CWordAnswer Calendar(const std::wstring& kind) const;
    // The section's entries "1" ... "Num", up to the first one missing.
    std::vector<std::wstring> Entries(const std::wstring& section) const;

    CMacroProfile m_profile;
    long m_maxWidth;
};

// Lines of a multi-line answer joined back as typed: "\n" entries are line
// ends; the other entries were cut at a blank the wizard dropped, or, at 64
// characters without one, in the middle of a word.
std::wstring JoinAnswerLines(const std::vector<std::wstring>& lines);
