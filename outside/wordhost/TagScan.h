#pragma once

#include <string>
#include <vector>

// Tags as a template's text holds them: "[[", the tag text, "]]", within
// one paragraph. Positions are indexes into the document's text.
struct CFoundTag {
    size_t begin = 0;
    size_t end = 0;
    std::wstring text;
};

// Every tag of the text in order. A "[[" met inside an open tag starts the
// tag afresh; a tag never holds a control character (paragraph, cell or
// line end, tab).
std::vector<CFoundTag> FindTags(const std::wstring& text);

// What the wizard reads of one piece of the markup: characters of the
// active code page.
constexpr size_t kMarkupPiece = 1024;

// The text's length in the active code page.
size_t AnsiLength(const std::wstring& text);

// Whether the wizard's markup reader gets this tag back: not blank, no "]",
// no "[" after its first character, and short enough for one piece with
// its brackets.
bool IsCarried(const std::wstring& tagText);

// "[[", the text with blanks written as "_", "]]".
std::wstring TagMarkup(const std::wstring& tagText);

// The text the answers are looked up by: "_" read as a blank, no blanks at
// either end (the profile drops them from keys).
std::wstring LookupText(const std::wstring& tagText);
