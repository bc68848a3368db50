/*
 * Builds a card's entry id from its name and its place among cards of that name, and finds the
 * card again from such an id. Both functions must agree on the byte layout.
 */
#include "outside/mapi/EntryId.h"

#include <cstring>

namespace {

// The stand-in's provider id, fixed so that ids keep from one session to the next.
const BYTE kProvider[16] = {0x7C, 0x51, 0x3E, 0x0A, 0x96, 0x2D, 0x4B, 0x11,
                            0x8F, 0x03, 0x5A, 0xC4, 0x21, 0x6E, 0xB9, 0x47};
// 4 + 16 + 4 = 24 bytes before the name, so the id of "Ann" takes 28 with its NUL.
const size_t kHeader = 4 + sizeof kProvider + sizeof(ULONG);

ULONG Occurrence(const std::vector<VCard>& cards, size_t index) {
    ULONG before = 0;
    for (size_t i = 0; i < index; ++i) {
        if (cards[i].name == cards[index].name) ++before;
    }
    return before;
}

}  // namespace

std::vector<BYTE> MakeEntryId(const std::vector<VCard>& cards, size_t index) {
    const std::string& name = cards[index].name;
    std::vector<BYTE> id(kHeader + name.size() + 1, 0);
    memcpy(&id[4], kProvider, sizeof kProvider);
    const ULONG occurrence = Occurrence(cards, index);
    memcpy(&id[4 + sizeof kProvider], &occurrence, sizeof occurrence);
    memcpy(&id[kHeader], name.c_str(), name.size() + 1);
    return id;
}

int FindEntry(const std::vector<VCard>& cards, const BYTE* id, ULONG size) {
    // The size is checked first, as the later tests read up to the header's end and the last byte.
    if (!id || size <= kHeader || id[size - 1] != 0 || memcmp(id + 4, kProvider, sizeof kProvider) != 0) return -1;
    ULONG occurrence = 0;
    memcpy(&occurrence, id + 4 + sizeof kProvider, sizeof occurrence);
    const std::string name(reinterpret_cast<const char*>(id + kHeader), size - kHeader - 1);
    if (name.find('\0') != std::string::npos) return -1;
    for (size_t i = 0; i < cards.size(); ++i) {
        // The count falls only on cards of the same name: with 1, the first "Ann" lowers it to 0
        // and the second is returned.
        if (cards[i].name == name && occurrence-- == 0) return static_cast<int>(i);
    }
    return -1;
}
