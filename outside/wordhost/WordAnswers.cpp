/*
 * Turns the text of a tag into what replaces it, using the values in the command file. Answer
 * tests the tag's form in a fixed order and the first match wins; what matches no special form is
 * looked up in [Fill]. Picture and Calendar build the answers that are not plain text, and Entries
 * reads the numbered lists. A missing value generally leads to an empty answer, while a picture
 * that cannot be read raises.
 */
#include "outside/wordhost/WordAnswers.h"

#include <windows.h>
#include <stdexcept>
#include <vector>
#include "framework/Text.h"
#include "outside/wordhost/RtfPicture.h"
#include "outside/wordhost/WholeFile.h"

namespace {

constexpr unsigned long long kMaxPictureBytes = 64ull * 1024 * 1024;
// What the wizard cuts a word without blanks at.
constexpr size_t kLinePiece = 64;
// The profile class's own bound on a numbered list.
constexpr long kListLimit = 65536;

// The invariant locale keeps the match the same whatever the user's language settings are.
bool StartsNoCase(const std::wstring& text, const wchar_t* prefix) {
    const size_t length = wcslen(prefix);
    return text.size() >= length && CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, text.c_str(), static_cast<int>(length),
                                                   prefix, static_cast<int>(length)) == CSTR_EQUAL;
}

bool EqualNoCase(const std::wstring& text, const wchar_t* other) {
    return text.size() == wcslen(other) && StartsNoCase(text, other);
}

// The wizard's field splitting: a comma always ends a field, a last empty
// field is dropped.
std::vector<std::wstring> Fields(const std::wstring& text) {
    std::vector<std::wstring> fields;
    std::wstring field;
    for (wchar_t ch : text) {
        if (ch == L',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += ch;
        }
    }
    // "CA,x," gives two fields, but "GR," gives only one and so does not count as a picture tag in
    // Answer.
    if (!field.empty()) fields.push_back(field);
    return fields;
}

std::wstring Today() {
    wchar_t text[128] = {};
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, text, 128))
        throw std::runtime_error("today's date could not be written out");
    return text;
}

// The entry is the two characters backslash and n, not a real line feed.
bool IsLineBreak(const std::wstring& line) { return line == L"\\n"; }

}  // namespace

// The entries "Dear", "Sir", "\n", "Hello" become "Dear Sir", a line feed and "Hello".
std::wstring JoinAnswerLines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsLineBreak(lines[i])) {
            text += L'\n';
            continue;
        }
        // No blank is added at the start of the text or right after a line break.
        if (i > 0 && !IsLineBreak(lines[i - 1])) {
            const std::wstring& before = lines[i - 1];
            // A piece of exactly 64 characters without a blank is taken as a cut word and joined
            // directly to the next; one of 63 characters gets a blank after it.
            const bool cutWord = before.size() == kLinePiece && before.find(L' ') == std::wstring::npos;
            if (!cutWord) text += L' ';
        }
        text += lines[i];
    }
    return text;
}

CWordAnswers::CWordAnswers(const std::string& commandFile, long maxWidthTwips)
    : m_profile(commandFile), m_maxWidth(maxWidthTwips) {}

CWordAnswer CWordAnswers::Answer(const std::wstring& tagText) const {
    CWordAnswer answer;
    if (EqualNoCase(tagText, L"DT")) {
        answer.text = Today();
        return answer;
    }
    // "My:" with nothing after it fails the length test and is looked up in [Fill] like a plain
    // tag.
    if (tagText.size() > 3 && StartsNoCase(tagText, L"My:")) {
        const std::wstring key = tagText.substr(3);
        const std::wstring value = m_profile.Text(L"MyRecord", key);
        // This one key holds the path of a picture; the other values of the section are text.
        if (EqualNoCase(key, L"GraphicLogo")) return Picture(value);
        answer.text = value;
        return answer;
    }
    // Lists as the spreadsheet's column and row tags name them, exact case.
    if (tagText.size() > 4 && (tagText.compare(0, 4, L"Col:") == 0 || tagText.compare(0, 4, L"Row:") == 0)) {
        // In "Col:Items,2" the comma is at 9, so 9 - 4 = 5 characters are taken: "Items".
        const std::wstring name =
            tagText.substr(4, tagText.find(L',') == std::wstring::npos ? std::wstring::npos : tagText.find(L',') - 4);
        // The separator depends on the text so far, so empty items at the head of the list leave
        // no blank lines.
        for (const std::wstring& item : Entries(name)) answer.text += (answer.text.empty() ? L"" : L"\n") + item;
        return answer;
    }
    const std::vector<std::wstring> fields = Fields(tagText);
    if (fields.size() >= 2 && EqualNoCase(fields[0], L"GR")) {
        // Only the first character of the second field counts: "GR,2" reads GR2, while "GR,x" and
        // an empty second field read GR1.
        const wchar_t digit = fields[1].empty() ? L'\0' : fields[1][0];
        const std::wstring key = std::wstring(L"GR") + (digit >= L'0' && digit <= L'9' ? digit : L'1');
        return Picture(m_profile.Text(L"Fill", key));
    }
    if (fields.size() >= 2 && EqualNoCase(fields[0], L"CA")) return Calendar(fields[1]);
    // The key is the whole tag, commas included. For an "ML" tag the value is not the text but the
    // name of the section holding its lines.
    const std::wstring value = m_profile.Text(L"Fill", tagText);
    if (fields.size() >= 2 && EqualNoCase(fields[0], L"ML")) {
        if (!value.empty()) answer.text = JoinAnswerLines(Entries(value));
        return answer;
    }
    answer.text = value;
    return answer;
}

CWordAnswer CWordAnswers::Picture(const std::wstring& path) const {
    CWordAnswer answer;
    // No picture chosen is an empty answer, not an error.
    if (path.empty()) return answer;
    const std::string file = AfxNarrow(path);
    // Outside the try block because its fault already names the file; errors from ReadPicture get
    // the name added below.
    const std::string bytes = ReadWholeFile(file, kMaxPictureBytes);
    CRtfPicture picture;
    try {
        picture = ReadPicture(bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    answer.picture = PictureGroup(picture, m_maxWidth);
    return answer;
}

CWordAnswer CWordAnswers::Calendar(const std::wstring& kind) const {
    CWordAnswer answer;
    // No calendar page in the wizard's run: nothing to show.
    if (!m_profile.Has(L"Calendar", L"NYear")) return answer;
    CCalendarChoice choice;
    choice.year = m_profile.Number(L"Calendar", L"NYear", 0);
    choice.month = m_profile.Number(L"Calendar", L"NMonth", -1);
    choice.date = m_profile.Number(L"Calendar", L"NDate", 0);
    choice.dayOfMonday = m_profile.Number(L"Calendar", L"NDayOfMonday", 0);
    answer.table = CalendarRows(kind, choice);
    return answer;
}

std::vector<std::wstring> CWordAnswers::Entries(const std::wstring& section) const {
    const std::map<std::wstring, std::wstring> values = m_profile.Section(section);
    const long count = m_profile.Number(section.c_str(), L"Num", 0);
    std::vector<std::wstring> entries;
    // Num and kListLimit both bound the loop, and a gap ends it early: Num = 5 with entries 1, 2
    // and 4 gives two items. Without Num the list is empty.
    for (long i = 1; i <= count && i <= kListLimit; ++i) {
        const auto found = values.find(std::to_wstring(i));
        if (found == values.end()) break;
        entries.push_back(found->second);
    }
    return entries;
}
