/*
 * Reads an answers file in one pass over its whole text. Each line is cut off, trimmed and either
 * skipped, appended to the answer before it or split into name and value. AnswerSlot picks the
 * place for both the first line and its continuations, so a button's answer can run over several
 * lines too.
 */
#include "outside/mainprog/Answers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Where the answer to a tag text, or to one of the buttons, goes.
std::string& AnswerSlot(Answers& answers, const std::string& name) {
    if (name == "&User Info...") return answers.user;
    if (name == "&Recipient...") return answers.recipient;
    return answers.values[name];
}

}  // namespace

bool ReadAnswers(const std::string& path, Answers& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the answers file " + path;
        return false;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // Cleared only once the file is open; a bad line later leaves the answers read up to there.
    out = Answers();
    std::string last;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        // CR LF, LF and a CR alone all end a line: a file saved with CR
        // line ends is not one long answer.
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        // In "A=1\r\nB=2" the first line ends at 3 and the next starts at 5, so a CR LF pair
        // counts as one line in error messages.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';') continue;
        if (trimmed[0] == '|') {
            if (last.empty()) {
                error = path + " line " + std::to_string(number) + ": a continued line without an answer before it";
                return false;
            }
            AnswerSlot(out, last) += "\r\n" + Trim(trimmed.substr(1));
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos || Trim(trimmed.substr(0, equals)).empty()) {
            error = path + " line " + std::to_string(number) + ": expected \"tag text = value\"";
            return false;
        }
        last = Trim(trimmed.substr(0, equals));
        // A repeated name replaces its earlier answer, continuations included. "Sum = a=b" gives
        // "a=b".
        AnswerSlot(out, last) = Trim(trimmed.substr(equals + 1));
    }
    return true;
}
