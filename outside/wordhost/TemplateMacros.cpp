/*
 * Carries out the wizard's macros on a template, with a command file in profile format as the
 * means of exchange. GetTagMacro lists the document's tags there, and FillMacro reads the answers
 * and puts them in place of the tags. MacroTemplatePath and NewFromTemplate give the document to
 * work on. A fill goes on past an answer that fails and reports the problems together at the end,
 * as a CMacroFault.
 */
#include "outside/wordhost/TemplateMacros.h"

#include <windows.h>
#include <cwctype>
#include <exception>
#include <set>
#include "framework/Text.h"
#include "outside/wordhost/HostErrors.h"
#include "outside/wordhost/MacroProfile.h"
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfLayout.h"
#include "outside/wordhost/TagScan.h"
#include "outside/wordhost/WordAnswers.h"

namespace {

// A file name as the drivers read one.
constexpr DWORD kPathLength = 260;
// The border line: a point and a half.
constexpr int kBorderTwips = 30;

// What a profile read strips from a value's ends: a piece must not begin or
// end with it.
bool IsStripped(wchar_t ch) { return ch <= L' ' || ch == L'"' || ch == L'\'' || std::iswspace(ch); }

// Pieces the wizard reads whole, cut only between two characters that a
// read keeps. Every tag fits a piece with its brackets, and "]]" "[["
// between tags is such a place, so a cut is always found.
std::vector<std::wstring> Pieces(const std::wstring& markup) {
    std::vector<std::wstring> pieces;
    size_t at = 0;
    while (at < markup.size()) {
        size_t cut = at, length = 0;
        while (cut < markup.size()) {
            // The limit counts code page bytes while a cut falls between wide characters, so each
            // is measured alone; one that takes two bytes is never split.
            const size_t width = AnsiLength(markup.substr(cut, 1));
            if (length + width > kMarkupPiece) break;
            length += width;
            ++cut;
        }
        // Moves the cut back until the characters on both sides of it survive a read. Stopping at
        // at + 1 keeps the piece from being empty, which would make the outer loop endless. The
        // last piece needs no such cut.
        if (cut < markup.size())
            while (cut > at + 1 && (IsStripped(markup[cut - 1]) || IsStripped(markup[cut]))) --cut;
        pieces.push_back(markup.substr(at, cut - at));
        at = cut;
    }
    return pieces;
}

// Looks only at the root's own children, not into nested groups, and takes the first match that
// has a parameter.
long WordValue(const CRtfNode& root, const char* word, long fallback) {
    for (const auto& child : root.children)
        if (child->IsWord(word) && !child->param.empty()) return child->value;
    return fallback;
}

// The page's width between its margins, as the document sets it.
long TextWidth(const CRtfNode& root) {
    // A document that sets none of the three gets 12240 - 1800 - 1800 = 8640 twips. With
    // \paperw11906 and margins of 1440 it is 9026.
    const long width = WordValue(root, "paperw", 12240) - WordValue(root, "margl", 1800) - WordValue(root, "margr", 1800);
    return width > 0 ? width : 12240 - 1800 - 1800;
}

// An empty range counts as blank, so tags that touch each other pass.
bool IsBlankOnly(const std::wstring& text, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
        if (text[i] != L' ' && text[i] != L'\t') return false;
    return true;
}

// Other control characters, such as a tab, do not end a paragraph.
bool EndsParagraph(wchar_t ch) { return ch == L'\n' || ch == L'\a'; }

size_t ParagraphStart(const std::wstring& text, size_t at) {
    while (at > 0 && !EndsParagraph(text[at - 1])) --at;
    return at;
}

// For each tag: whether its paragraph goes, because it held nothing but
// tags (and blanks) and every answer in it was empty.
std::vector<bool> EmptiedParagraphs(const std::wstring& text, const std::vector<CFoundTag>& tags,
                                    const std::vector<CWordAnswer>& answers) {
    std::vector<bool> removed(tags.size(), false);
    for (size_t first = 0; first < tags.size();) {
        const size_t start = ParagraphStart(text, tags[first].begin);
        // Tags come in text order, so those of one paragraph are neighbours with the same start;
        // first to last spans them.
        size_t last = first;
        while (last + 1 < tags.size() && ParagraphStart(text, tags[last + 1].begin) == start) ++last;
        size_t end = tags[last].end;
        while (end < text.size() && !EndsParagraph(text[end])) ++end;
        // Tests the text before the first tag and after the last one; the loop below tests the
        // gaps between. "[[A]] [[B]]" with two empty answers goes, while "Dear [[A]]" stays even
        // if A is empty.
        bool empty = IsBlankOnly(text, start, tags[first].begin) && IsBlankOnly(text, tags[last].end, end);
        for (size_t i = first; i <= last && empty; ++i) {
            empty = answers[i].Empty();
            if (i < last) empty = empty && IsBlankOnly(text, tags[i].end, tags[i + 1].begin);
        }
        // All tags of a paragraph share one verdict, which FillMacro relies on when it looks at
        // the tag before.
        for (size_t i = first; i <= last; ++i) removed[i] = empty;
        first = last + 1;
    }
    return removed;
}

// Takes the picture out of the answer, so an answer can be placed only once.
void PutAnswer(CRtfDocument& document, const CFoundTag& tag, CWordAnswer& answer, long width) {
    if (answer.picture) {
        // Before the tag's first character, so it stays in the tag's group
        // (a header's, a cell's) once the tag goes.
        CRtfNodes nodes;
        nodes.push_back(std::move(answer.picture));
        document.Insert(tag.begin, std::move(nodes));
        document.Replace(tag.begin, tag.end, L"");
    } else if (!answer.table.empty()) {
        const size_t before = document.Text().size();
        InsertTable(document, tag.begin, answer.table, width);
        // The table goes in ahead of the tag and pushes it along. If it adds 40 characters, a tag
        // at 100 to 108 is removed at 140 to 148.
        const size_t added = document.Text().size() - before;
        document.Replace(tag.begin + added, tag.end + added, L"");
    } else {
        document.Replace(tag.begin, tag.end, answer.text, RtfBreak::Line);
    }
}

std::wstring Problem(const std::wstring& what, const std::exception& e) { return what + L": " + AfxWide(e.what()); }

// [Borders] as a page border in its colour; a colour outside 0 to 255 is
// no colour the wizard writes, and no border goes in.
void PutBorder(const CMacroProfile& profile, CRtfDocument& document, std::vector<std::wstring>& problems) {
    // Only the exact value 1 asks for a border; a missing key gives none.
    if (profile.Text(L"Borders", L"Border") != L"1") return;
    long rgb[3] = {};
    const wchar_t* keys[3] = {L"TextRed", L"TextGreen", L"TextBlue"};
    for (int i = 0; i < 3; ++i) {
        rgb[i] = profile.Number(L"Borders", keys[i], 0);
        if (rgb[i] < 0 || rgb[i] > 255) {
            problems.push_back(L"the border: " + std::wstring(keys[i]) + L" " + profile.Text(L"Borders", keys[i]) +
                               L" is not a colour value from 0 to 255");
            return;
        }
    }
    AddPageBorder(document, RGB(rgb[0], rgb[1], rgb[2]), kBorderTwips);
}

std::wstring Joined(const std::vector<std::wstring>& problems) {
    std::wstring text;
    for (const std::wstring& problem : problems) text += (text.empty() ? L"" : L"; ") + problem;
    return text;
}

}  // namespace

std::string MacroTemplatePath(const std::string& commandFile) {
    char path[kPathLength + 1] = {};
    // A missing key and an empty value look the same here, and both are refused below.
    GetPrivateProfileStringA("Macro Params", "Template", "", path, sizeof path, commandFile.c_str());
    if (!path[0])
        throw CMacroFault{kErrorMacroFailed, L"The command file " + AfxWide(commandFile) +
                                                 L" names no template ([Macro Params] Template is empty)."};
    return path;
}

CRtfDocument NewFromTemplate(const std::string& templatePath) {
    try {
        return CRtfDocument::FromFile(templatePath);
    } catch (const CRtfFault& fault) {
        throw CMacroFault{kErrorFile, L"The template could not be opened: " + AfxWide(fault.what())};
    }
}

void GetTagMacro(const std::string& commandFile, const CRtfDocument& document) {
    const CMacroProfile profile(commandFile);
    // Cleared first, since fewer pieces than last time would leave old numbered keys behind.
    profile.RemoveSection(L"Template Tags");
    std::wstring markup;
    std::set<std::wstring> listed;
    for (const CFoundTag& tag : FindTags(document.Text())) {
        if (!IsCarried(tag.text)) continue;
        const std::wstring written = TagMarkup(tag.text);
        // Compared as written, so "a b" and "a_b", which share one markup, are listed once, at the
        // place of the first.
        if (listed.insert(written).second) markup += written;
    }
    const std::vector<std::wstring> pieces = Pieces(markup);
    // Keys count from 1. With no tags there are no pieces, and Num is 0.
    for (size_t i = 0; i < pieces.size(); ++i) profile.Write(L"Template Tags", std::to_wstring(i + 1), pieces[i]);
    profile.Write(L"Template Tags", L"Num", std::to_wstring(pieces.size()));
    // Written last, so whoever finds Done set finds the whole list in place.
    profile.Write(L"Macro Params", L"Done", L"1");
}

void FillMacro(const std::string& commandFile, CRtfDocument& document) {
    const long width = TextWidth(document.Root());
    const CWordAnswers answers(commandFile, width);
    // A copy, because the tag positions and paragraph starts refer to the text before any edit.
    const std::wstring text = document.Text();
    const std::vector<CFoundTag> tags = FindTags(text);
    std::vector<std::wstring> problems;
    std::vector<CWordAnswer> found;
    for (const CFoundTag& tag : tags) {
        try {
            found.push_back(answers.Answer(LookupText(tag.text)));
        } catch (const std::exception& e) {
            problems.push_back(Problem(TagMarkup(tag.text), e));
            // Every tag gets an entry, even when its answer failed, so that found[i] belongs to
            // tags[i].
            found.emplace_back();
        }
    }
    // Must be worked out before the loop below, which moves pictures out of the answers.
    const std::vector<bool> emptied = EmptiedParagraphs(text, tags, found);
    // From the last tag back, so the places of the earlier ones hold.
    for (size_t i = tags.size(); i-- > 0;) {
        try {
            if (!emptied[i])
                PutAnswer(document, tags[i], found[i], width);
            else if (i == 0 || !emptied[i - 1] || ParagraphStart(text, tags[i - 1].begin) != ParagraphStart(text, tags[i].begin))
                document.RemoveParagraph(tags[i].begin);
        } catch (const CRtfFault& fault) {
            problems.push_back(Problem(TagMarkup(tags[i].text), fault));
            // Takes the tag out although its answer failed, and the loop goes on with the earlier
            // tags.
            document.Replace(tags[i].begin, tags[i].end, L"");
        }
    }
    try {
        PutBorder(CMacroProfile(commandFile), document, problems);
    } catch (const CRtfFault& fault) {
        problems.push_back(Problem(L"the border", fault));
    }
    // Thrown only after all edits, so the document is already filled as far as it could be when
    // the caller gets this.
    if (!problems.empty())
        throw CMacroFault{kErrorMacroFailed, L"The document was filled without these answers: " + Joined(problems)};
}

// Takes the first tag whether or not IsCarried accepts it. With no tags an empty value is written,
// which replaces a result left from an earlier call.
std::wstring SampleFindMacro(const std::string& commandFile, const CRtfDocument& document) {
    const std::vector<CFoundTag> tags = FindTags(document.Text());
    const std::wstring found = tags.empty() ? std::wstring() : TagMarkup(tags.front().text);
    CMacroProfile(commandFile).Write(L"Macro Params", L"SampleFind", found);
    return found;
}

void StartupMacro() {
    char commandFile[kPathLength + 1] = {};
    GetPrivateProfileStringA("Command Files", "DA40", "", commandFile, sizeof commandFile, "zedave.ini");
    // With no command file named there is nobody to tell, so this is not an error.
    if (!commandFile[0]) return;
    if (!WritePrivateProfileStringA("Startup", "started", "1", commandFile))
        throw CMacroFault{kErrorFile, L"The command file " + AfxWide(commandFile) + L" could not be written (error " +
                                          std::to_wstring(GetLastError()) + L")."};
}
