#include "wizard/TagMarkup.h"

#include <string>
#include "shared/PrivProfile.h"

namespace {

// Where the scan is: 0 outside, 1 after "[", 2 after "[[", 3 in the text,
// 4 after "]", 5 after "]]".
enum State { kOutside, kOneOpen, kTwoOpen, kInText, kOneClose, kTwoClose };

}  // namespace

bool ConvertTagMarkup(CTmPrivProfile& commandFile) {
    // A missing piece reads empty and adds nothing: only the pieces there are
    // get read, however large "Num" is.
    const int pieces = commandFile.GetInt("Template Tags", "Num", 0);
    std::string markup;
    for (int i : commandFile.GetNumberedKeys("Template Tags", pieces)) {
        std::string piece;
        commandFile.GetString("Template Tags", std::to_string(i), "", piece);
        markup += piece;
    }

    commandFile.WriteInt("Tags", "Num", 0);
    State s = kOutside;
    std::string tag;
    int k = 1;
    for (char c : markup) {
        if (c == ' ' || c == '_') {
            if (s == kInText)
                tag += ' ';
            else if (s == kTwoClose)
                s = kOutside;
        } else if (c == '[') {
            if (s == kOutside || s == kOneOpen)
                s = static_cast<State>(s + 1);
            else if (s == kTwoOpen) {
                s = kInText;
                tag += c;
            } else if (s == kTwoClose)
                s = kOneOpen;
            else
                return false;
        } else if (c == ']') {
            if (s == kInText) {
                s = kOneClose;
                commandFile.WriteString("Tags", std::to_string(k), tag);
                tag.clear();
                ++k;
            } else if (s == kOneClose)
                s = kTwoClose;
            else if (s == kTwoClose)
                s = kOutside;
            else
                return false;
        } else {
            if (s == kTwoOpen) {
                s = kInText;
                tag += c;
            } else if (s == kInText)
                tag += c;
            else
                return false;
        }
    }
    commandFile.WriteInt("Tags", "Num", k - 1);
    return true;
}
