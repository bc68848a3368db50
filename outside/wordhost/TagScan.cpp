/*
 * Finds bracketed tags in a document's text and converts what is inside them. FindTags yields the
 * raw tag text; TagMarkup and LookupText turn it into the form for listing and the form for
 * finding an answer, and IsCarried tells whether the listed form can be read back. The functions
 * keep no state.
 */
#include "outside/wordhost/TagScan.h"

#include <windows.h>
#include <algorithm>

namespace {

bool IsControl(wchar_t ch) { return ch < 0x20; }

bool At(const std::wstring& text, size_t i, const wchar_t* pair) {
    return i + 1 < text.size() && text[i] == pair[0] && text[i + 1] == pair[1];
}

}  // namespace

std::vector<CFoundTag> FindTags(const std::wstring& text) {
    std::vector<CFoundTag> tags;
    size_t at = text.find(L"[[");
    while (at != std::wstring::npos) {
        size_t i = at + 2;
        while (i < text.size() && !IsControl(text[i]) && !At(text, i, L"]]") && !At(text, i, L"[[")) ++i;
        // The text ended inside a tag, and the scan met no other "[[" on the way, so no tag is
        // left to find.
        if (i >= text.size()) break;
        if (At(text, i, L"]]")) {
            tags.push_back({at, i + 2, text.substr(at + 2, i - at - 2)});
            i += 2;
        }
        // i stands on whatever stopped the scan, so an inner "[[" opens the next tag: "[[a[[b]]"
        // gives only "b", from 3 to 8.
        at = text.find(L"[[", i);
    }
    return tags;
}

size_t AnsiLength(const std::wstring& text) {
    if (text.empty()) return 0;
    // With no output buffer the call only counts bytes.
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    return length > 0 ? static_cast<size_t>(length) : text.size();
}

bool IsCarried(const std::wstring& tagText) {
    // The four brackets count too, leaving 1020 bytes for the text.
    if (AnsiLength(L"[[" + tagText + L"]]") > kMarkupPiece) return false;
    if (tagText.find(L']') != std::wstring::npos) return false;
    // The reader skips blanks before a tag text's first character, which
    // alone may be "[".
    const size_t first = tagText.find_first_not_of(L" _");
    if (first == std::wstring::npos) return false;
    return tagText.find(L'[', first + 1) == std::wstring::npos;
}

std::wstring TagMarkup(const std::wstring& tagText) {
    std::wstring markup = L"[[" + tagText + L"]]";
    std::replace(markup.begin(), markup.end(), L' ', L'_');
    return markup;
}

// "__Name_of " becomes "Name of"; a text of blanks alone becomes empty.
std::wstring LookupText(const std::wstring& tagText) {
    std::wstring text = tagText;
    std::replace(text.begin(), text.end(), L'_', L' ');
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}
