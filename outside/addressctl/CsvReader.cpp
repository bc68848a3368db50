/*
 * Splits CSV text in a single pass, with a small state machine that carries the unfinished field
 * and record from character to character. A record joins the result only when a line break or the
 * end of the text completes it, which is why an open quote leaves its own record out.
 */
#include "outside/addressctl/CsvReader.h"

#include <utility>

namespace {

enum class State { kFieldStart, kUnquoted, kQuoted };

// A line break at text[i]: CR LF counts once, at its CR.
bool IsLineBreak(const std::string& text, size_t i) {
    return text[i] == '\n' ? i == 0 || text[i - 1] != '\r' : text[i] == '\r';
}

}  // namespace

CsvText ParseCsv(const std::string& text) {
    CsvText result;
    std::vector<std::string> record;
    std::string field;
    State state = State::kFieldStart;
    bool emptyLine = true;  // nothing of the record read yet
    size_t line = 1;
    size_t quoteLine = 0;

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (state == State::kQuoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                // The field goes on as unquoted, so later quotes in it are plain characters:
                // "ab"c"d is read as abc"d.
                state = State::kUnquoted;
            } else {
                if (IsLineBreak(text, i)) ++line;
                field += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            if (!emptyLine) {
                record.push_back(std::move(field));
                result.records.push_back(std::move(record));
            }
            // The moved-from strings have unspecified contents until they are cleared.
            record.clear();
            field.clear();
            state = State::kFieldStart;
            emptyLine = true;
            continue;
        }
        // Set before the character is looked at, so a line holding just "" still counts as a
        // record, with one empty field.
        emptyLine = false;
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            state = State::kFieldStart;
        } else if (c == '"' && state == State::kFieldStart) {
            state = State::kQuoted;
            quoteLine = line;
        } else {
            field += c;
            state = State::kUnquoted;
        }
    }
    if (state == State::kQuoted) {
        result.openQuoteLine = quoteLine;
    } else if (!emptyLine) {
        // The last record needs no line break. Text ending in "a," gives two fields, the second
        // empty.
        record.push_back(std::move(field));
        result.records.push_back(std::move(record));
    }
    return result;
}
