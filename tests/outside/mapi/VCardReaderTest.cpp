/*
 * Runs vCard text through ParseVCards and ReadVCardFile and compares the fields, the number of
 * cards and the file status that come back. A table of single cards fixes how fields are picked
 * and decoded, and further tests cover broken cards between good ones and files that are missing,
 * locked or of another kind. The last test spoils a good two-card book at random and checks rules
 * that must hold whatever the damage: a limit on the number of cards, a name in each card, and no
 * stray control characters in the fields.
 */
#include <gtest/gtest.h>

#include <random>
#include "framework/Text.h"
#include "outside/mapi/VCardReader.h"
#include "tests/support/TestFiles.h"

namespace {

// The expected fields of a card; text in wide so the ANSI code page decides.
struct Fields {
    const wchar_t* name;
    const wchar_t* title;
    const wchar_t* company;
    const wchar_t* street;
    const wchar_t* locality;
    const wchar_t* region;
    const wchar_t* postalCode;
    const wchar_t* country;
    const wchar_t* phone;
    const wchar_t* fax;
    const wchar_t* email;
};

// One row of the table: a label for failure messages, the text of a file holding a single card,
// and what must be read from it.
struct CardCase {
    const char* what;
    const char* file;
    Fields expected;
};

// The rows rest on the choice among repeated lines, not on their order. In the first card the HOME
// address and phone come first, yet the WORK ones are expected: street "1 Main Street", phone 222,
// and fax 333 from the line typed WORK,FAX. Without a WORK line the first one stands in, so Cy
// Clark gets "5 First Way"; his phone is 200, because 100 is typed FAX. ORG gives its first
// component as the company, so "Acme Ltd;Sales" becomes "Acme Ltd". A field the card lacks is
// expected as an empty string.
const CardCase kCards[] = {
    {"3.0 with TYPE= parameters",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Archer\r\nN:Archer;Ann;;;\r\nTITLE:Buyer\r\nORG:Acme Ltd;Sales\r\n"
     "ADR;TYPE=HOME:;;9 Home Lane;Hometown;;11111;Homeland\r\n"
     "ADR;TYPE=WORK,PREF:;;1 Main Street;Springfield;IL;62701;USA\r\n"
     "TEL;TYPE=HOME:111\r\nTEL;TYPE=WORK,VOICE:222\r\nTEL;TYPE=WORK,FAX:333\r\n"
     "EMAIL;TYPE=INTERNET:ann@acme.test\r\nEND:VCARD\r\n",
     {L"Ann Archer", L"Buyer", L"Acme Ltd", L"1 Main Street", L"Springfield", L"IL", L"62701", L"USA", L"222", L"333",
      L"ann@acme.test"}},
    {"2.1 with bare types",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Brown;Bob\r\nFN:Bob Brown\r\nTEL;HOME;FAX:444\r\nTEL;CELL:555\r\n"
     "TEL;WORK;VOICE:666\r\nTEL;WORK;FAX:777\r\nADR;HOME:;;2 Elm Road;Shelbyville;;;\r\n"
     "ADR;WORK:;;3 Oak Avenue;Capital City;XX;99999;Nowhere\r\nEMAIL;INTERNET:bob@one.test\r\n"
     "EMAIL;INTERNET;PREF:bob@two.test\r\nEND:VCARD\r\n",
     {L"Bob Brown", L"", L"", L"3 Oak Avenue", L"Capital City", L"XX", L"99999", L"Nowhere", L"666", L"777",
      L"bob@two.test"}},
    {"no work address: the first; no work phone: the first that is no fax",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Clark\r\nTEL;TYPE=FAX:100\r\nTEL;TYPE=CELL:200\r\n"
     "ADR;TYPE=HOME:;;5 First Way;Ogdenville;;;\r\nADR;TYPE=POSTAL:;;PO Box 1;Elsewhere;;;\r\nEND:VCARD\r\n",
     {L"Cy Clark", L"", L"", L"5 First Way", L"Ogdenville", L"", L"", L"", L"200", L"100", L""}},
    {"work voice before work, voice before another type",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Al Ames\r\nTEL;TYPE=CELL:1\r\nTEL;TYPE=WORK,CELL:2\r\nTEL;TYPE=WORK,VOICE:3\r\n"
     "END:VCARD\r\n",
     {L"Al Ames", L"", L"", L"", L"", L"", L"", L"", L"3", L"", L""}},
    {"a TEL without a type is a voice line",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Bo Bay\r\nTEL;CELL:1\r\nTEL;PREF:2\r\nEND:VCARD\r\n",
     {L"Bo Bay", L"", L"", L"", L"", L"", L"", L"", L"2", L"", L""}},
    {"a two-line street through the \\n escape",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Di Dunn\r\nADR;TYPE=WORK:;;Unit 4\\nHarbour Building;Port;;;\r\nEND:VCARD\r\n",
     {L"Di Dunn", L"", L"", L"Unit 4\r\nHarbour Building", L"Port", L"", L"", L"", L"", L"", L""}},
    {"quoted-printable street with a soft break and a line break",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ed Eve\r\n"
     "ADR;WORK;ENCODING=QUOTED-PRINTABLE:;;12 Lo=\r\nng Road=0D=0ABlock B;Town;;;\r\nEND:VCARD\r\n",
     {L"Ed Eve", L"", L"", L"12 Long Road\r\nBlock B", L"Town", L"", L"", L"", L"", L"", L""}},
    {"bare QUOTED-PRINTABLE with a Latin-1 charset",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Fritz M=FCller\r\n"
     "ORG;CHARSET=ISO-8859-1:Caf\xE9 Bleu\r\nEND:VCARD\r\n",
     {L"Fritz M\u00FCller", L"", L"Caf\u00E9 Bleu", L"", L"", L"", L"", L"", L"", L"", L""}},
    {"UTF-8 without a charset, and with one",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zo\xC3\xAB Gr\xC3\xA9goire\r\nTITLE;CHARSET=UTF-8:Direct\xC3\xB8r\r\n"
     "END:VCARD\r\n",
     {L"Zo\u00EB Gr\u00E9goire", L"Direct\u00F8r", L"", L"", L"", L"", L"", L"", L"", L"", L""}},
    {"escapes in text and components",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Hal Hill\r\nORG:Smith\\, Jones \\; Co;Legal\r\nTITLE:Partner\\, Senior\r\n"
     "ADR:;;1\\; 2 Lane;Some\\,town;;;\r\nEND:VCARD\r\n",
     {L"Hal Hill", L"Partner, Senior", L"Smith, Jones ; Co", L"1; 2 Lane", L"Some,town", L"", L"", L"", L"", L"",
      L""}},
    {"folding with a blank and with a tab",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ivy Ir\r\n ving\r\nTITLE:Head of\r\n\t Things\r\nEND:VCARD\r\n",
     {L"Ivy Irving", L"Head of Things", L"", L"", L"", L"", L"", L"", L"", L"", L""}},
    {"groups",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nitem1.FN:Jo Jones\r\nitem2.TEL;type=WORK:900\r\nitem2.X-ABLabel:desk\r\n"
     "item3.EMAIL;type=INTERNET:jo@x.test\r\nEND:VCARD\r\n",
     {L"Jo Jones", L"", L"", L"", L"", L"", L"", L"", L"900", L"", L"jo@x.test"}},
    {"no FN: the name from N",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:King;Kim;Lee;Dr.;Jr.\r\nEND:VCARD\r\n",
     {L"Dr. Kim Lee King Jr.", L"", L"", L"", L"", L"", L"", L"", L"", L"", L""}},
    {"LF line ends, lower-case names, base64",
     "begin:vcard\nversion:3.0\nfn;encoding=b:TGVvIExhbWI=\ntel:123\nend:vcard\n",
     {L"Leo Lamb", L"", L"", L"", L"", L"", L"", L"", L"123", L"", L""}},
};

// Expected text goes through AfxNarrow so that it is in the same code page as the card's fields.
// The pointer must not be null, since a std::wstring is built from it; the table uses L"" for an
// absent field.
std::string Narrow(const wchar_t* text) { return AfxNarrow(std::wstring(text)); }

}  // namespace

TEST(VCardReader, ReadsEachKindOfCard) {
    for (const CardCase& row : kCards) {
        // Adds the row's label to each failure below, which would otherwise show just the two
        // differing values.
        SCOPED_TRACE(row.what);
        const std::vector<VCard> cards = ParseVCards(row.file);
        // Stops the whole test if the count is wrong, because cards[0] would be out of range.
        ASSERT_EQ(cards.size(), 1u);
        const VCard& card = cards[0];
        const Fields& e = row.expected;
        EXPECT_EQ(card.name, Narrow(e.name));
        EXPECT_EQ(card.title, Narrow(e.title));
        EXPECT_EQ(card.company, Narrow(e.company));
        EXPECT_EQ(card.street, Narrow(e.street));
        EXPECT_EQ(card.locality, Narrow(e.locality));
        EXPECT_EQ(card.region, Narrow(e.region));
        EXPECT_EQ(card.postalCode, Narrow(e.postalCode));
        EXPECT_EQ(card.country, Narrow(e.country));
        EXPECT_EQ(card.phone, Narrow(e.phone));
        EXPECT_EQ(card.fax, Narrow(e.fax));
        EXPECT_EQ(card.email, Narrow(e.email));
    }
}

TEST(VCardReader, SkipsBadCardsAndKeepsTheOrder) {
    // Six cards are begun here and three are expected. The second has neither FN nor N and so no
    // name; "Never ended" is dropped when the next BEGIN comes; the last one runs into the end of
    // the text. The FN and END outside a card and the line without a colon must not disturb the
    // cards after them.
    const std::string file =
        "BEGIN:VCARD\r\nFN:First\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nTITLE:No name at all\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nFN:Never ended\r\n"
        "BEGIN:VCARD\r\nFN:Second\r\nEND:VCARD\r\n"
        "FN:Outside any card\r\nEND:VCARD\r\n"
        "a line without a colon\r\n"
        "BEGIN:VCARD\r\nFN:Third\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nFN:Cut off at the end\r\n";
    const std::vector<VCard> cards = ParseVCards(file);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].name, "First");
    EXPECT_EQ(cards[1].name, "Second");
    EXPECT_EQ(cards[2].name, "Third");
}

TEST(VCardReader, FileStatuses) {
    std::vector<VCard> cards;
    CTempFile file("book.vcf");
    // Nothing has been written to the path yet, so the file does not exist.
    EXPECT_EQ(ReadVCardFile(file.Path(), cards), VCardFileStatus::kMissing);
    EXPECT_EQ(ReadVCardFile(file.Folder() + "\\no folder\\book.vcf", cards), VCardFileStatus::kMissing);
    EXPECT_EQ(ReadVCardFile("", cards), VCardFileStatus::kMissing);
    // A folder exists but can't be read as a file, so it counts as unreadable and not as missing.
    EXPECT_EQ(ReadVCardFile(file.Folder(), cards), VCardFileStatus::kUnreadable);

    // The length of 16 is given because the text holds zero bytes; without it the string would end
    // at the first of them.
    WriteFileText(file.Path(), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    EXPECT_EQ(ReadVCardFile(file.Path(), cards), VCardFileStatus::kNotVCard);
    WriteFileText(file.Path(), "Name,Phone\r\nAnn,123\r\n");
    EXPECT_EQ(ReadVCardFile(file.Path(), cards), VCardFileStatus::kNotVCard);

    // A file with just a line break is an empty address book, not a foreign file: the status is
    // kOk with no cards.
    WriteFileText(file.Path(), "\r\n");
    EXPECT_EQ(ReadVCardFile(file.Path(), cards), VCardFileStatus::kOk);
    EXPECT_TRUE(cards.empty());

    WriteFileText(file.Path(), "BEGIN:VCARD\r\nFN:Ann\r\nEND:VCARD\r\n");
    EXPECT_EQ(ReadVCardFile(file.Path(), cards), VCardFileStatus::kOk);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name, "Ann");

    // Held open by another without read sharing.
    const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadVCardFile(file.Path(), cards), VCardFileStatus::kUnreadable);
    // The read before this one left one card in the vector, so this shows that a failed read
    // empties it and leaves no stale result.
    EXPECT_TRUE(cards.empty());
    CloseHandle(held);
}

namespace {

// Two cards that between them use the encodings worth spoiling: quoted-printable with a soft break
// ("Spring=", then "field", makes "Springfield"), raw UTF-8, a grouped property, the \n escape,
// and a folded line that carries the country France.
const char kGoodBook[] =
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Archer;Ann\r\nFN:Ann Archer\r\nORG:Acme;Sales\r\nTITLE:Buyer\r\n"
    "ADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:;;1 Main=0D=0AFloor 2;Spring=\r\nfield;IL;62701;USA\r\n"
    "TEL;WORK;VOICE:222\r\nTEL;WORK;FAX:333\r\nEMAIL;PREF;INTERNET:ann@acme.test\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zo\xC3\xAB Gr\xC3\xA9goire\r\nitem1.ADR;TYPE=WORK:;;Rue 1\\nEscalier B;Paris;;75001;\r\n"
    " France\r\nitem1.X-ABLabel:work\r\nEND:VCARD\r\n";

// Ways of spoiling a vCard file, as a reader meets them; orphans counts the
// cards begun and never ended that went in.
std::string Spoil(std::string text, std::mt19937& random, size_t& orphans) {
    // Both ends are included, so there are seven kinds; 6 falls to the default branch.
    std::uniform_int_distribution<int> kind(0, 6);
    // The upper end is the size itself, so an insertion can land after the last character and a
    // cut can keep the whole text. It also works on an empty text, where the result is 0.
    auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size)(random); };
    auto byte = [&] { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); };
    const int edits = std::uniform_int_distribution<int>(1, 8)(random);
    // The edits add up: each works on the text the earlier ones left, so a card can be cut short
    // and then get binary bytes as well.
    for (int i = 0; i < edits; ++i) {
        switch (kind(random)) {
        case 0:  // broken folding: a break or a blank where there was none
            // A break followed by a blank folds the line and should vanish on reading; a bare
            // break splits the line in two.
            text.insert(at(text.size()), random() % 2 ? "\r\n " : "\r\n");
            break;
        case 1:  // bad quoted-printable
            // "=Z" is no hex pair; the other form is a soft break followed by a second equals
            // sign.
            text.insert(at(text.size()), random() % 2 ? "=Z" : "=\r\n=");
            break;
        case 2:  // bad UTF-8
            // The first byte of a two-byte sequence, or three bytes of a four-byte one, with the
            // rest missing.
            text.insert(at(text.size()), random() % 2 ? "\xC3" : "\xF0\x9F\x98");
            break;
        case 3:  // BEGIN without END
            text.insert(at(text.size()), "\r\nBEGIN:VCARD\r\nFN:Orphan\r\n");
            // The inserted card may still be completed by an END further on, so the caller has to
            // allow one more card for each.
            ++orphans;
            break;
        case 4:  // binary
            // The sixteen bytes are scattered one by one, each at a place of its own, and do not
            // form a block.
            for (int n = 0; n < 16; ++n) text.insert(at(text.size()), 1, byte());
            break;
        case 5:  // cut short
            text.resize(at(text.size()));
            break;
        default:  // an END lost
            // Takes out the first END left, 9 characters long, and does nothing once none is
            // found.
            if (const size_t end = text.find("END:VCARD"); end != std::string::npos) text.erase(end, 9);
            break;
        }
    }
    return text;
}

// True if a CR is not followed at once by an LF, or an LF not preceded by a CR. "a\r\nb" passes;
// "\r\r\n" does not, because its first CR stands alone. The checks on i cover a break at either
// end of the text.
bool HasLoneBreak(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return true;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    }
    return false;
}

}  // namespace

TEST(VCardReader, RandomBadInputIsSkippedOrReadSafely) {
    // A fixed seed makes the rounds repeat from run to run. The generator's state carries on from
    // round to round, so reaching a failing round means running those before it too.
    const unsigned seed = 20261222;
    std::cout << "vCard bad-input seed " << seed << "\n";
    std::mt19937 random(seed);
    // The limit of 2 plus the orphans below holds only if the unspoiled book gives exactly two
    // cards.
    ASSERT_EQ(ParseVCards(kGoodBook).size(), 2u);
    for (int round = 0; round < 2000; ++round) {
        // Every tenth round pure noise, the others a spoiled book.
        size_t orphans = 0, most = 0;
        std::string input;
        // Rounds 9, 19, 29 and so on, 200 of the 2000, are noise of 0 to 400 bytes; most stays 0
        // there, so not one card may come out.
        if (round % 10 == 9) {
            input.resize(std::uniform_int_distribution<size_t>(0, 400)(random));
            for (char& c : input) c = static_cast<char>(random());
        } else {
            input = Spoil(kGoodBook, random, orphans);
            // The two cards of the book plus each inserted BEGIN that may have found an END. With
            // three orphans up to five cards are allowed; fewer are fine, since damage can lose
            // cards.
            most = 2 + orphans;
        }
        const std::vector<VCard> cards = ParseVCards(input);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        EXPECT_LE(cards.size(), most);
        for (const VCard& card : cards) {
            EXPECT_FALSE(card.name.empty());
            // The street is left out of this list because it may hold line breaks; it has its own
            // checks below.
            for (const std::string* field : {&card.name, &card.title, &card.company, &card.locality, &card.region,
                                             &card.postalCode, &card.country, &card.phone, &card.fax, &card.email}) {
                // The length of 3 keeps the zero byte in the set of characters searched for; a
                // plain literal would end before it.
                EXPECT_EQ(field->find_first_of(std::string("\r\n\0", 3)), std::string::npos) << *field;
            }
            EXPECT_EQ(card.street.find('\0'), std::string::npos);
            EXPECT_FALSE(HasLoneBreak(card.street)) << card.street;
        }
        // Stops after the first failing round, so that one fault does not fill the log with the
        // rounds after it.
        if (HasFailure()) break;
    }
}
