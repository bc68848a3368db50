/*
 * Runs each character of a box's text through a small state machine that recognises tags written
 * as [[name]]. Plain characters are copied to the output, while a tag's name is collected and
 * handed to the sink, whose answer takes its place. A bracket out of place ends the scan and is
 * reported to the sink.
 */
#include "drivers/excel/TextBoxScanner.h"

const char CTextBoxScanner::kParseErrorMessage[] = "Error parsing text box:\n";

namespace {
enum State { kOutside, kOneOpen, kTwoOpen, kInTag, kOneClose, kTwoClose, kError };

State Next(State state, char c) {
    switch (state) {
    case kOutside:
        return c == '[' ? kOneOpen : c == ']' ? kError : kOutside;
    case kOneOpen:
        return c == '[' ? kTwoOpen : kError;
    case kTwoOpen:
    case kInTag:
        return c == '[' ? kError : c == ']' ? kOneClose : kInTag;
    case kOneClose:
        return c == ']' ? kTwoClose : kError;
    case kTwoClose:
        return c == '[' ? kOneOpen : kOutside;
    default:
        return kError;
    }
}
}  // namespace

std::string CTextBoxScanner::Scan(const std::string& boxText, CTextBoxTagSink& sink) {
    State state = kOutside;
    std::string name;
    std::string output;
    std::string lastAnswer;
    bool lineHasText = false;
    for (const char c : boxText) {
        state = Next(state, c);
        switch (state) {
        case kOutside:
            if (c == '\n') {
                // For "a\n[[X]]\nb" with an empty answer for X, the second line feed is dropped
                // and the output is "a\nb".
                if (!lastAnswer.empty() || lineHasText) output += c;
                lineHasText = false;
            } else {
                output += c;
                lineHasText = true;
            }
            break;
        case kOneOpen:
            name.clear();
            break;
        case kInTag:
            name += c;
            break;
        case kOneClose: {
            const CExcelTag tag = Parse(Strip("[[" + name + "]]"));
            lastAnswer = sink.OnTag(tag);
            const TagKind kind = Classify(tag.text);
            // A picture tag's answer adds no text, but lastAnswer still holds it, so a non-empty
            // one keeps the line feed that follows.
            if (kind != kTagGraphic && kind != kTagUserLogo) output += lastAnswer;
            break;
        }
        case kError:
            sink.OnParseError(boxText);
            return output;
        default:
            break;
        }
    }
    return output;
}
