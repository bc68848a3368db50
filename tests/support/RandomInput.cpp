#include "tests/support/RandomInput.h"

#include <cstdlib>

namespace {

// A positive number from the environment, or 0.
unsigned long FromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : 0;
}

}  // namespace

CRandomInput::CRandomInput(unsigned seed) {
    const unsigned long chosen = FromEnvironment("PENWELL_RANDOM_SEED");
    m_seed = chosen ? static_cast<unsigned>(chosen) : seed;
    m_engine.seed(m_seed);
}

int CRandomInput::Cases(int count) {
    const unsigned long scale = FromEnvironment("PENWELL_RANDOM_SCALE");
    return scale > 1 ? count * static_cast<int>(scale) : count;
}

std::string CRandomInput::Trace(int round) const {
    return "seed " + std::to_string(m_seed) + ", case " + std::to_string(round) +
           " (PENWELL_RANDOM_SEED=" + std::to_string(m_seed) + " replays it)";
}

size_t CRandomInput::Below(size_t n) { return n ? static_cast<size_t>(m_engine() % n) : 0; }

bool CRandomInput::OneIn(unsigned n) { return Below(n) == 0; }

std::string CRandomInput::Bytes(size_t maxLength) {
    std::string bytes(Below(maxLength + 1), ' ');
    for (char& c : bytes) c = static_cast<char>(1 + Below(255));
    return bytes;
}

char CRandomInput::OneOf(const std::string& alphabet) { return alphabet[Below(alphabet.size())]; }

std::string CRandomInput::Text(size_t maxLength, const std::string& alphabet) {
    std::string text(Below(maxLength + 1), ' ');
    for (char& c : text) c = OneIn(2) ? OneOf(alphabet) : static_cast<char>(1 + Below(255));
    return text;
}

std::string CRandomInput::Number() {
    static const char* const awkward[] = {"0", "-1", "2147483647", "2147483648", "-2147483648",
                                          "4294967296", "99999999999999999999", "", "x", "1e9",
                                          " 3", "3 ", "0x10", "+2", "--1"};
    const size_t count = sizeof awkward / sizeof awkward[0];
    if (OneIn(3)) return std::to_string(Below(12));
    return awkward[Below(count)];
}

std::string CRandomInput::Mutate(std::string data) {
    for (size_t changes = 1 + Below(3); changes > 0; --changes) {
        const size_t at = Below(data.size() + 1);
        const size_t length = 1 + Below(16);
        switch (Below(6)) {
        case 0:  // cut short
            data.resize(at);
            break;
        case 1:  // overwritten
            for (size_t i = at; i < data.size() && i < at + length; ++i) data[i] = static_cast<char>(m_engine());
            break;
        case 2:  // inserted
            data.insert(at, Bytes(length));
            break;
        case 3:  // deleted
            data.erase(at, length);
            break;
        case 4:  // repeated
            data.insert(at, data.substr(at, length));
            break;
        default: {  // a piece copied elsewhere
            const std::string piece = data.substr(Below(data.size() + 1), length * 4);
            data.insert(Below(data.size() + 1), piece);
        }
        }
    }
    return data;
}
