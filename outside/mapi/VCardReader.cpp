/*
 * Reads a vCard file into flat address records. ReadVCardFile loads the bytes, checks that they
 * look like a vCard file and passes them to ParseVCards, which gathers the properties between
 * BEGIN and END and has MakeCard choose one value for each field. Values are handled as wide text
 * while they are decoded, split and trimmed, and go to narrow text last. Where a card offers
 * several addresses, numbers or mail addresses, a fixed order of preference decides, and file
 * order settles ties.
 */
#include "outside/mapi/VCardReader.h"

#include <windows.h>
#include <functional>
#include <initializer_list>
#include "framework/AsciiCase.h"
#include "framework/Handle.h"
#include "framework/Text.h"
#include "outside/mapi/VCardLines.h"
#include "outside/mapi/VCardValue.h"

namespace {

std::wstring Trim(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// Every run of line breaks as the separator given.
std::string Lines(const std::wstring& value, const char* separator) {
    // Breaks at either end go with the trim; each one inside gives a separator of its own, so
    // "a\n\nb" with "; " becomes "a; ; b".
    const std::wstring text = Trim(value);
    std::wstring joined;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') {
            joined += text[i];
            continue;
        }
        // CR LF is one break; LF LF two (an empty line kept as such).
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        joined += AfxWide(separator);
    }
    return AfxNarrow(joined);
}

std::string Single(const std::wstring& text) { return Lines(text, " "); }

std::wstring Text(const VCardProperty& property) { return UnescapeVCardText(DecodeVCardValue(property)); }

std::vector<std::wstring> Components(const VCardProperty& property) {
    // The value must still hold its escapes when it is split, or an escaped semicolon would be
    // taken for a separator.
    return SplitVCardComponents(DecodeVCardValue(property));
}

std::wstring Component(const std::vector<std::wstring>& parts, size_t index) {
    // Cards may leave out trailing components; a missing one reads as empty.
    return index < parts.size() ? Trim(parts[index]) : std::wstring();
}

std::string NameFromN(const VCardProperty& property) {
    const auto parts = Components(property);
    // N is family; given; additional; prefix; suffix.
    std::wstring name;
    // The order in which a name is spoken: "Roe;Ann;;Dr.;" gives "Dr. Ann Roe", and the empty
    // parts add no extra blanks.
    for (size_t index : {3u, 1u, 2u, 0u, 4u}) {
        const std::wstring part = Component(parts, index);
        if (part.empty()) continue;
        if (!name.empty()) name += L' ';
        name += part;
    }
    return Single(name);
}

// The first property that passes the test, or null.
template <typename Test>
const VCardProperty* First(const std::vector<VCardProperty>& properties, const char* name, Test test) {
    for (const VCardProperty& property : properties) {
        // The result points into the vector, so it is good only while that vector lives unchanged.
        if (property.Is(name) && test(property)) return &property;
    }
    return nullptr;
}

VCard MakeCard(const std::vector<VCardProperty>& properties) {
    const auto any = [](const VCardProperty&) { return true; };
    VCard card;
    if (const auto* fn = First(properties, "FN", any)) card.name = Single(Text(*fn));
    // Also taken when FN is there but blank. If N gives nothing either, the name stays empty and
    // ParseVCards drops the card.
    if (card.name.empty()) {
        if (const auto* n = First(properties, "N", any)) card.name = NameFromN(*n);
    }
    if (const auto* title = First(properties, "TITLE", any)) card.title = Single(Text(*title));
    if (const auto* org = First(properties, "ORG", any)) card.company = Single(Component(Components(*org), 0));

    const VCardProperty* adr = First(properties, "ADR", [](const VCardProperty& p) { return p.HasType("WORK"); });
    // The whole address comes from one ADR; parts missing in the work address are not filled in
    // from another.
    if (!adr) adr = First(properties, "ADR", any);
    if (adr) {
        // ADR is post office box; extended address; street; locality; region; postal code; country.
        const auto parts = Components(*adr);
        card.street = Lines(Component(parts, 2), "\r\n");
        card.locality = Single(Component(parts, 3));
        card.region = Single(Component(parts, 4));
        card.postalCode = Single(Component(parts, 5));
        card.country = Single(Component(parts, 6));
    }

    // The phone: work voice, else work, else voice (a TEL without a type is
    // one), else any that is no fax.
    const auto isFax = [](const VCardProperty& p) { return p.HasType("FAX"); };
    // A number typed only WORK is no voice number by this test; the second pass of the phone
    // search picks it up.
    const auto isVoice = [](const VCardProperty& p) { return p.HasType("VOICE") || !p.HasAnyType(); };
    const VCardProperty* phone = nullptr;
    for (const auto& test : std::initializer_list<std::function<bool(const VCardProperty&)>>{
             [&](const VCardProperty& p) { return p.HasType("WORK") && isVoice(p) && !isFax(p); },
             [&](const VCardProperty& p) { return p.HasType("WORK") && !isFax(p); },
             [&](const VCardProperty& p) { return isVoice(p) && !isFax(p); },
             [&](const VCardProperty& p) { return !isFax(p); }}) {
        // The first test with a match wins over file order. With HOME 1, WORK FAX 2 and WORK CELL
        // 3, the first test finds nothing and the second takes 3, although 1 comes earlier; 2 is
        // left for the fax field.
        if (!phone) phone = First(properties, "TEL", test);
    }
    if (phone) card.phone = Single(Text(*phone));
    const VCardProperty* fax =
        First(properties, "TEL", [&](const VCardProperty& p) { return isFax(p) && p.HasType("WORK"); });
    // A card whose only number is a fax therefore has a fax and an empty phone.
    if (!fax) fax = First(properties, "TEL", isFax);
    if (fax) card.fax = Single(Text(*fax));

    const VCardProperty* email = First(properties, "EMAIL", [](const VCardProperty& p) { return p.HasType("PREF"); });
    if (!email) email = First(properties, "EMAIL", any);
    if (email) card.email = Single(Text(*email));
    return card;
}

bool IsMarker(const VCardProperty& property, const char* name) {
    // Blanks around the value and its case are ignored, so "begin: vcard " counts as a marker.
    // Trim works on wide text, hence the conversion there and back.
    return property.Is(name) && AsciiEqualNoCase(AfxNarrow(Trim(AfxWide(property.value))), "VCARD");
}

}  // namespace

std::vector<VCard> ParseVCards(const std::string& bytes) {
    std::vector<VCard> cards;
    std::vector<VCardProperty> current;
    bool inCard = false;
    for (VCardProperty& property : SplitVCardLines(bytes)) {
        if (IsMarker(property, "BEGIN")) {
            // A BEGIN inside a card: the card before had no END and goes.
            current.clear();
            inCard = true;
        } else if (IsMarker(property, "END")) {
            // An END without a BEGIN adds nothing, and a card still open at the end of the file is
            // never added.
            if (inCard) {
                VCard card = MakeCard(current);
                if (!card.name.empty()) cards.push_back(std::move(card));
            }
            current.clear();
            inCard = false;
        } else if (inCard) {
            // Properties outside BEGIN and END are ignored.
            current.push_back(std::move(property));
        }
    }
    return cards;
}

bool LooksLikeVCardFile(const std::string& bytes) {
    // This also covers a file of zero bytes, which ReadVCardFile then reports as kOk with no
    // cards.
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    for (const VCardProperty& property : SplitVCardLines(bytes)) {
        if (IsMarker(property, "BEGIN")) return true;
    }
    return false;
}

VCardFileStatus ReadVCardFile(const std::string& path, std::vector<VCard>& cards) {
    // Cleared first, so with any status but kOk the caller gets an empty list and not its old
    // cards.
    cards.clear();
    if (path.empty()) return VCardFileStatus::kMissing;
    // Sharing for read and write lets the file be opened while another program has it open for
    // writing, if that program shares reading.
    const CFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Read right after the failed open, as later system calls may overwrite it.
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
                   ? VCardFileStatus::kMissing
                   : VCardFileStatus::kUnreadable;
    }
    LARGE_INTEGER size = {};
    // An address book is small; anything past 64 MB is not one.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 64 * 1024 * 1024) return VCardFileStatus::kUnreadable;
    // The size limit above also ensures that the length fits the DWORD that ReadFile takes.
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty string has no buffer to read into, so the read is skipped. A short read counts as a
    // failure, for instance when the file shrank after its size was taken.
    if (!bytes.empty() && (!ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        return VCardFileStatus::kUnreadable;
    if (!LooksLikeVCardFile(bytes)) return VCardFileStatus::kNotVCard;
    cards = ParseVCards(bytes);
    return VCardFileStatus::kOk;
}
