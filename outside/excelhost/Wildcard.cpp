/*
 * Matches a whole text against a pattern with "*", "?" and "~" as escape. The pattern is first
 * turned into pieces, so the matching loop need not know about escapes.
 */
#include "outside/excelhost/Wildcard.h"

#include <windows.h>
#include <vector>

namespace {

// A pattern element: a literal character, or "?" / "*" when wild.
struct Piece {
    char c;
    bool wild;
};

bool Same(char a, char b, bool matchCase) {
    if (matchCase) return a == b;
    char x[2] = {a, 0}, y[2] = {b, 0};
    CharLowerBuffA(x, 1);
    CharLowerBuffA(y, 1);
    return x[0] == y[0];
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& text, bool matchCase) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "~*" stands for a real star; a "~" at the very end stands for itself.
        if (pattern[i] == '~' && i + 1 < pattern.size())
            pieces.push_back({pattern[++i], false});
        else
            pieces.push_back({pattern[i], pattern[i] == '*' || pattern[i] == '?'});
    }
    // Greedy match with one backtrack point, the last star seen.
    size_t p = 0, t = 0, starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pieces.size() && pieces[p].wild && pieces[p].c == '*') {
            starP = p++;
            starT = t;
        } else if (p < pieces.size() &&
                   ((pieces[p].wild && pieces[p].c == '?') || (!pieces[p].wild && Same(pieces[p].c, text[t], matchCase)))) {
            ++p;
            ++t;
        } else if (starP != std::string::npos) {
            // The star takes one more character and matching resumes behind it: "a*bc" on "abbc"
            // fails at the second "b", then succeeds with the star holding the first.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pieces.size() && pieces[p].wild && pieces[p].c == '*') ++p;
    // Pieces left over other than stars still want a character, so the match fails.
    return p == pieces.size();
}
