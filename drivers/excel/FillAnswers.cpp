#include "drivers/excel/FillAnswers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include "drivers/excel/MultiLineText.h"
#include "framework/AsciiCase.h"

namespace {
// The wizard's graphic number: the decimal digits of the second field, 1 up
// to the int range; 0 (none) for anything else.
int GraphicNumber(const std::string& tagText) {
    // The text must not be empty: Split gives no pieces for an empty text even with a minimum, and
    // fields[1] would not exist. Both ways here start from a text Classify found to begin with
    // "GR,".
    const std::vector<std::string> fields = Split(tagText, 2);
    if (fields[1].empty()) return 0;
    long long value = 0;
    for (char c : fields[1]) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the next step multiplies at most INT_MAX by ten, which long
        // long holds however many digits follow.
        if (value > INT_MAX) return 0;
    }
    return static_cast<int>(value);
}

std::string GraphicKey(const std::string& tagText, int order) {
    const int number = GraphicNumber(tagText);
    // A number in the tag wins over the order: "GR,3" gives "GR3" whatever its place, while
    // "GR,logo" with order 2 gives "GR2".
    return "GR" + std::to_string(number != 0 ? number : order);
}

// A tag text the wizard makes a graphic of: type code "GR" (A-Z case
// ignored) and at least one field more.
bool IsWizardGraphic(const std::string& tagText) {
    const std::vector<std::string> fields = Split(tagText);
    return fields.size() > 1 && AsciiEqualNoCase(fields[0], "GR");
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

// The kind must be the one Classify gives for this text, since the lengths cut off rely on it: 4
// for "Col:" and "Row:", 3 for "My:". substr throws when the text is shorter than that.
std::string KeyName(const std::string& tagText, TagKind kind, int graphicOrder) {
    switch (kind) {
    case kTagRowList:
    case kTagColumnList:
        return tagText.substr(4);
    case kTagGraphic:
        return GraphicKey(tagText, graphicOrder);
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
    // The date comes from the local clock, so the command file is not asked for this tag.
    if (tag.text == "DT") return TodayText();
    const TagKind kind = Classify(tag.text);
    int graphicOrder = 1;
    // Only a graphic without a usable number needs its place in [Tags]; for others the 1 is a
    // filler that KeyName does not use.
    if (kind == kTagGraphic && GraphicNumber(tag.text) == 0) {
        graphicOrder = GraphicOrder(tag.text);
        // A graphic the wizard was not given has no answer.
        if (graphicOrder == 0) return std::string();
    }
    // "My:City" reads key "City" in [MyRecord]; a plain "City" reads the same key in [Fill].
    const std::string answer = Value(AnswerSection(tag.text), KeyName(tag.text, kind, graphicOrder));
    // For an "ML," tag the value found is itself a section name, so a second lookup fetches the
    // lines; an empty value names no section and is returned as it is.
    if (IsMultiLineTag(tag.text) && !answer.empty()) return MultiLineAnswer(answer);
    return answer;
}

const std::vector<std::string>& CFillAnswers::ListValues(const CExcelTag& tag) {
    const std::string name = ListName(tag.text);
    m_list = m_profile.GetNumberedList(name, m_profile.GetInt(name, "Num", 0));
    return m_list;
}

int CFillAnswers::GraphicOrder(const std::string& tagText) {
    if (!m_graphicsRead) {
        m_graphicsRead = true;
        // A missing entry is no graphic: only the entries there are get read.
        for (int i : m_profile.GetNumberedKeys("Tags", m_profile.GetInt("Tags", "Num", 0))) {
            const std::string text = Value("Tags", std::to_string(i));
            if (IsWizardGraphic(text) && std::find(m_graphics.begin(), m_graphics.end(), text) == m_graphics.end())
                m_graphics.push_back(text);
        }
    }
    const auto found = std::find(m_graphics.begin(), m_graphics.end(), tagText);
    return found == m_graphics.end() ? 0 : static_cast<int>(found - m_graphics.begin()) + 1;
}

std::string CFillAnswers::Value(const std::string& section, const std::string& key) {
    std::string value;
    m_profile.GetString(section, key, "", value);
    return value;
}

std::string CFillAnswers::MultiLineAnswer(const std::string& section) {
    return JoinMultiLineText(m_profile.GetNumberedList(section, m_profile.GetInt(section, "Num", 0)));
}
