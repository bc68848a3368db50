// The main program's readers of what a user types or writes, fed at random:
// answers files of every kind of line, line end and byte, and switches
// right, wrong and garbled. Each case reads as a sound result or a message
// that names the line; nothing crashes or hangs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "outside/mainprog/Answers.h"
#include "outside/mainprog/CommandLine.h"
#include "tests/support/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace {

const char kBlanks[] = " \t";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Bytes with no line end in them, now and then a NUL.
std::string LineBytes(CRandomInput& random, size_t maxLength, const std::string& alphabet) {
    std::string text = random.Text(maxLength, alphabet);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = random.OneIn(2) ? ' ' : '\t';
    if (random.OneIn(8)) text.insert(random.Below(text.size() + 1), 1, '\0');
    return text;
}

std::string Blanks(CRandomInput& random) { return std::string(random.Below(3), random.OneIn(2) ? ' ' : '\t'); }

// An answers file made line by line, with what reading it must give.
struct AnswersCase {
    std::string text;
    int lines = 0;
    int errorLine = 0;  // the first line that is no answer; 0 for none
    Answers expected;
};

AnswersCase MakeAnswersFile(CRandomInput& random) {
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    static const char* const slots[] = {"&User Info...", "&Recipient..."};
    const std::string words = "abc ,:&.=|;[]";
    AnswersCase c;
    std::string last, lastEnd;
    const auto Slot = [&c](const std::string& key) -> std::string& {
        return key == slots[0] ? c.expected.user : key == slots[1] ? c.expected.recipient : c.expected.values[key];
    };
    for (size_t n = random.Below(12); n > 0; --n) {
        std::string line;
        ++c.lines;
        switch (random.Below(6)) {
        case 0:  // blank
            line = Blanks(random);
            break;
        case 1:  // comment
            line = Blanks(random) + ";" + LineBytes(random, 40, words);
            break;
        case 2: {  // an answer, now and then a very long one or a button's
            std::string key = random.OneIn(6) ? slots[random.Below(2)] : "T" + LineBytes(random, 20, words);
            key = key.substr(0, key.find('='));
            const std::string value = LineBytes(random, random.OneIn(10) ? 70000 : 40, words);
            line = Blanks(random) + key + Blanks(random) + "=" + value;
            if (c.errorLine) break;
            last = Trimmed(key);
            Slot(last) = Trimmed(value);
            break;
        }
        case 3: {  // a continued line, with or without an answer before it
            const std::string more = LineBytes(random, 40, words);
            line = Blanks(random) + "|" + more;
            if (c.errorLine) break;
            if (last.empty()) {
                c.errorLine = c.lines;
                break;
            }
            Slot(last) += "\r\n" + Trimmed(more);
            break;
        }
        case 4: {  // no "=", or nothing before it
            std::string text = "x" + LineBytes(random, 30, "abc |;");
            line = random.OneIn(3) ? Blanks(random) + "=" + text : text.substr(0, text.find('='));
            if (!c.errorLine) c.errorLine = c.lines;
            break;
        }
        default: {  // control bytes and bytes above 127 only
            for (size_t i = 1 + random.Below(20); i > 0; --i) {
                const char byte = static_cast<char>(random.OneIn(2) ? 1 + random.Below(31) : 128 + random.Below(128));
                line += byte == '\r' || byte == '\n' || byte == '\t' ? '\x01' : byte;
            }
            if (!c.errorLine) c.errorLine = c.lines;
        }
        }
        std::string end = n > 1 || random.OneIn(2) ? ends[random.Below(3)] : "";
        // A CR, an empty line and its LF would read as one CR LF.
        if (line.empty() && lastEnd == "\r" && end == "\n") end = "\r\n";
        c.text += line + end;
        lastEnd = end;
    }
    return c;
}

std::string Describe(const Answers& a) {
    std::string text = "user [" + a.user + "] recipient [" + a.recipient + "]";
    for (const auto& value : a.values) text += " [" + value.first + "]=[" + value.second.substr(0, 60) + "]";
    return text;
}

TEST(MainProgramRandomTest, RandomAnswersFilesReadAsTheirLinesSayOrNameTheFirstBadLine) {
    CRandomInput random(22061);
    CTempFile file("answers.txt");
    const int count = CRandomInput::Cases(1000);
    for (int round = 0; round < count; ++round) {
        SCOPED_TRACE(random.Trace(round));
        const AnswersCase c = MakeAnswersFile(random);
        WriteFileText(file.Path(), c.text);
        Answers answers;
        std::string error;
        const bool read = ReadAnswers(file.Path(), answers, error);
        if (c.errorLine) {
            ASSERT_FALSE(read) << Describe(answers);
            EXPECT_EQ(error.find(file.Path() + " line " + std::to_string(c.errorLine) + ": "), 0u) << error;
            continue;
        }
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(answers.values, c.expected.values) << Describe(answers) << "\nexpected " << Describe(c.expected);
        EXPECT_EQ(answers.user, c.expected.user);
        EXPECT_EQ(answers.recipient, c.expected.recipient);
    }
}

// Mutated sample answers files: a sound result or a message naming a line
// of the file; what was read, written out again, reads the same.
TEST(MainProgramRandomTest, RandomlyMutatedSampleAnswersFilesReadSoundlyOrNameALine) {
    CRandomInput random(22062);
    std::vector<std::string> samples;
    for (const char* name : {"flyer.answers", "invoice.answers", "purchase-order.answers"})
        samples.push_back(ReadFileText(std::string(PENWELL_SOURCE_DIR) + "\\samples\\" + name));
    for (const std::string& sample : samples) ASSERT_FALSE(sample.empty());
    CTempFile file("answers.txt"), again("again.txt");
    const int count = CRandomInput::Cases(300);
    for (int round = 0; round < count; ++round) {
        SCOPED_TRACE(random.Trace(round));
        const std::string text = random.Mutate(samples[random.Below(samples.size())]);
        WriteFileText(file.Path(), text);
        Answers answers;
        std::string error;
        if (!ReadAnswers(file.Path(), answers, error)) {
            EXPECT_EQ(error.find(file.Path() + " line "), 0u) << error;
            continue;
        }
        std::string written;
        const auto write = [&](const std::string& key, const std::string& value) {
            size_t start = 0, end;
            written += key + " = ";
            while ((end = value.find("\r\n", start)) != std::string::npos) {
                written += value.substr(start, end - start) + "\r\n| ";
                start = end + 2;
            }
            written += value.substr(start) + "\r\n";
        };
        for (const auto& value : answers.values) {
            EXPECT_EQ(value.first, Trimmed(value.first));
            EXPECT_FALSE(value.first.empty());
            EXPECT_EQ(value.first.find('='), std::string::npos);
            write(value.first, value.second);
        }
        if (!answers.user.empty()) write("&User Info...", answers.user);
        if (!answers.recipient.empty()) write("&Recipient...", answers.recipient);
        WriteFileText(again.Path(), written);
        Answers reread;
        ASSERT_TRUE(ReadAnswers(again.Path(), reread, error)) << error;
        EXPECT_EQ(reread.values, answers.values);
        EXPECT_EQ(reread.user, answers.user);
        EXPECT_EQ(reread.recipient, answers.recipient);
    }
}

TEST(MainProgramRandomTest, RandomSwitchesGiveTheRoadAndValuesTheyName) {
    static const char* const names[] = {"fill", "save", "answers", "command", "wpid", "templates"};
    CRandomInput random(22063);
    const int count = CRandomInput::Cases(2000);
    for (int round = 0; round < count; ++round) {
        SCOPED_TRACE(random.Trace(round));
        std::vector<std::string> arguments;
        std::map<std::string, std::string> last;
        bool refused = false;
        for (size_t n = random.Below(6); n > 0; --n) {
            const std::string name = names[random.Below(6)];
            const std::string value = random.OneIn(5) ? std::string() : random.Text(30, "/:\\\"a. -");
            switch (random.Below(6)) {
            case 0:  // no switch at all
                arguments.push_back(random.OneIn(2) ? std::string() : "x" + random.Bytes(20));
                refused = true;
                break;
            case 1: {  // a switch of another spelling
                static const char* const wrong[] = {"/%s", "-%s:", "/%s=", "%s:", "/%sx:", " /%s:", "//%s:"};
                char spelled[32];
                std::snprintf(spelled, sizeof spelled, wrong[random.Below(7)], name.c_str());
                arguments.push_back(spelled + ("x" + value));
                refused = true;
                break;
            }
            case 2: {  // a switch in capitals
                std::string upper = "/" + name + ":";
                for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
                arguments.push_back(upper + value);
                refused = true;
                break;
            }
            default:
                arguments.push_back("/" + name + ":" + value);
                last[name] = value;
            }
        }
        const CommandLine line = ParseCommandLine(arguments);
        if (refused) {
            EXPECT_EQ(line.run, CommandLine::Run::Usage);
            continue;
        }
        const bool fill = !last["fill"].empty();
        const CommandLine::Run run = fill ? (last["save"].empty() ? CommandLine::Run::Usage : CommandLine::Run::Fill)
                                          : (last["save"].empty() && last["answers"].empty() ? CommandLine::Run::Window
                                                                                             : CommandLine::Run::Usage);
        ASSERT_EQ(line.run, run);
        if (run == CommandLine::Run::Usage) continue;
        EXPECT_EQ(line.job.templatePath, last["fill"]);
        EXPECT_EQ(line.job.outputPath, last["save"]);
        EXPECT_EQ(line.answersFile, last["answers"]);
        EXPECT_EQ(line.job.commandFile, last["command"]);
        EXPECT_EQ(line.job.driverProgId, last.count("wpid") ? last["wpid"] : "TmDriver.Excel");
        EXPECT_EQ(line.templateFolder, last.count("templates") ? last["templates"] : ".");
    }
}

}  // namespace
