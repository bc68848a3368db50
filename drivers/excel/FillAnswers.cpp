#include "drivers/excel/FillAnswers.h"

#include <cctype>
#include <ctime>
#include "drivers/excel/MultiLineText.h"

namespace {
std::string GraphicKey(const std::string& tagText) {
    const char digit = tagText.size() > 3 ? tagText[3] : '\0';
    return std::string("GR") + (isdigit(static_cast<unsigned char>(digit)) ? digit : '1');
}

std::string TodayText() {
    const time_t now = time(nullptr);
    char text[16] = {};
    strftime(text, sizeof text, "%m/%d/%y", localtime(&now));
    return text;
}

// The wizard's multi-line fields answer with the name of the section that
// holds their lines.
bool IsMultiLineTag(const std::string& tagText) {
    return tagText.size() >= 3 && toupper(static_cast<unsigned char>(tagText[0])) == 'M' &&
           toupper(static_cast<unsigned char>(tagText[1])) == 'L' && tagText[2] == ',';
}
}  // namespace

std::string KeyName(const std::string& tagText, TagKind kind) {
    switch (kind) {
    case kTagRowList:
    case kTagColumnList:
        return tagText.substr(4);
    case kTagGraphic:
        return GraphicKey(tagText);
    case kTagUserField:
    case kTagUserLogo:
        return tagText.substr(3);
    default:
        return tagText;
    }
}

std::string AnswerSection(const std::string& tagText) {
    return tagText.size() >= 4 && tagText.compare(0, 3, "My:") == 0 ? "MyRecord" : "Fill";
}

CFillAnswers::CFillAnswers(const std::string& commandFile) : m_profile(commandFile, 0) {}

std::string CFillAnswers::Answer(const CExcelTag& tag) {
    if (tag.text == "DT") return TodayText();
    const std::string answer = Value(AnswerSection(tag.text), KeyName(tag.text, Classify(tag.text)));
    if (IsMultiLineTag(tag.text) && !answer.empty()) return MultiLineAnswer(answer);
    return answer;
}

const std::vector<std::string>& CFillAnswers::ListValues(const CExcelTag& tag) {
    const std::string name = ListName(tag.text);
    m_list.clear();
    const int count = m_profile.GetInt(name, "Num", 0);
    for (int i = 1; i <= count; ++i) m_list.push_back(Value(name, std::to_string(i)));
    return m_list;
}

std::string CFillAnswers::Value(const std::string& section, const std::string& key) {
    std::string value;
    m_profile.GetString(section, key, "", value);
    return value;
}

std::string CFillAnswers::MultiLineAnswer(const std::string& section) {
    std::vector<std::string> lines;
    const int count = m_profile.GetInt(section, "Num", 0);
    for (int i = 1; i <= count; ++i) lines.push_back(Value(section, std::to_string(i)));
    return JoinMultiLineText(lines);
}
