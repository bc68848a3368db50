/*
 * Turns a page's bytes into blocks of styled text, links, images and a title in one forward pass,
 * with no element tree. ReadPage decodes the bytes, then PageBuilder moves m_at through the text
 * and sends markup, entities and plain characters to their own readers. Shown text ends up in
 * Append, which adds to the open block, and Flush moves that block into the page. Tags act by
 * changing state that later characters read: bold depth, current link, preformatted or not.
 * Malformed input is stepped over or shown as text, so reading goes on to the end or to the size
 * limit.
 */
#include "outside/webctl/PageReader.h"

#include <windows.h>
#include <algorithm>
#include "outside/webctl/Address.h"

// Line breaks are stored as runs holding "\n", so they come out in the joined text too.
std::wstring PageBlock::Text() const {
    std::wstring text;
    for (const PageRun& run : runs) text += run.text;
    return text;
}

namespace {

constexpr UINT kLatinCodePage = 1252;
// An unclosed title would otherwise take the whole page.
constexpr size_t kMaxTitleCharacters = 1024;

// The value is one UTF-16 unit, so a character above U+FFFF cannot be listed here.
struct NamedEntity {
    const wchar_t* name;
    wchar_t value;
};

// Names are matched with their case. ReadEntity gives up on a name after eight characters, so a
// longer name added here would not be found.
const NamedEntity kEntities[] = {
    {L"amp", L'&'},       {L"lt", L'<'},        {L"gt", L'>'},        {L"quot", L'"'},      {L"apos", L'\''},
    {L"nbsp", 0xA0},      {L"copy", 0xA9},      {L"reg", 0xAE},       {L"trade", 0x2122},   {L"mdash", 0x2014},
    {L"ndash", 0x2013},   {L"hellip", 0x2026},  {L"lsquo", 0x2018},   {L"rsquo", 0x2019},   {L"ldquo", 0x201C},
    {L"rdquo", 0x201D},   {L"bull", 0x2022},    {L"middot", 0xB7},    {L"deg", 0xB0},       {L"euro", 0x20AC},
    {L"pound", 0xA3},     {L"eacute", 0xE9},    {L"egrave", 0xE8},    {L"ecirc", 0xEA},     {L"agrave", 0xE0},
    {L"aacute", 0xE1},    {L"ccedil", 0xE7},    {L"iacute", 0xED},    {L"oacute", 0xF3},    {L"uacute", 0xFA},
    {L"ntilde", 0xF1},    {L"auml", 0xE4},      {L"ouml", 0xF6},      {L"uuml", 0xFC},      {L"szlig", 0xDF},
};

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }
// Folds ASCII letters only, so tag and attribute names compare the same in any locale.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Measures with the first call and fills with the second. The result is empty for empty input and
// for a failed conversion alike, so a caller that must tell them apart has to look at the size.
std::wstring Convert(UINT codePage, DWORD flags, const char* bytes, int size) {
    if (size <= 0) return std::wstring();
    const int n = MultiByteToWideChar(codePage, flags, bytes, size, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, flags, bytes, size, &text[0], n);
    return text;
}

// UTF-8 when every byte sequence is valid UTF-8, else the Latin code page.
std::wstring Decode(const std::string& bytes) {
    const char* start = bytes.data();
    int size = static_cast<int>(bytes.size());
    // The byte order mark is not part of the text. It is skipped for both attempts below, so it is
    // not shown even when the rest turns out not to be UTF-8.
    if (size >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        start += 3;
        size -= 3;
    }
    // The flag makes the whole conversion fail at the first bad sequence. A lone byte E9 before a
    // space, for example, is not valid UTF-8, so the entire page is read again as Latin text,
    // where that byte is an e with an acute accent.
    const std::wstring utf8 = Convert(CP_UTF8, MB_ERR_INVALID_CHARS, start, size);
    if (!utf8.empty() || size == 0) return utf8;
    return Convert(kLatinCodePage, 0, start, size);
}

// Zero, surrogate halves and values past U+10FFFF become the replacement character. Values from
// 0x10000 up need two units: 0x1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D and
// whose lower ten bits give 0xDE00.
std::wstring CodePoint(unsigned long value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::wstring(1, 0xFFFD);
    if (value < 0x10000) return std::wstring(1, static_cast<wchar_t>(value));
    value -= 0x10000;
    return {static_cast<wchar_t>(0xD800 + (value >> 10)), static_cast<wchar_t>(0xDC00 + (value & 0x3FF))};
}

// Elements that start a new block of text, and end it.
bool IsBlockElement(const std::wstring& name) {
    // Headings and li are left out because StartTag and EndTag test for them separately; they open
    // blocks of other kinds.
    static const wchar_t* const kBlocks[] = {L"p",       L"div",    L"blockquote", L"section", L"article", L"header",
                                             L"footer",  L"nav",    L"main",       L"aside",   L"address", L"center",
                                             L"form",    L"table",  L"tr",         L"dl",      L"dt",      L"dd",
                                             L"ul",      L"ol",     L"hr",         L"pre",     L"body",    L"html",
                                             L"figure",  L"figcaption", L"caption", L"head"};
    for (const wchar_t* block : kBlocks)
        if (name == block) return true;
    return false;
}

// Gives 1 to 6 for h1 to h6. Zero means no heading, so "hr" and "h7" give 0 and callers can use
// the result as a condition.
int HeadingLevel(const std::wstring& name) {
    return name.size() == 2 && name[0] == L'h' && name[1] >= L'1' && name[1] <= L'6' ? name[1] - L'0' : 0;
}

// The entity that starts at text[at], an '&' ("&amp;", "&#233;", "&#x41;"):
// its character(s) and how many characters of the input it took, the '&'
// included; nothing taken when it is no entity.
struct EntityRead {
    std::wstring text;
    size_t used = 0;
};

// Tries the numeric form first, then the names. For "&#x41;" the index ends behind the semicolon,
// so the text is "A" and six characters are used.
EntityRead ReadEntity(const std::wstring& text, size_t at) {
    EntityRead read;
    const size_t size = text.size();
    if (at >= size || text[at] != L'&') return read;
    size_t i = at + 1;
    if (i < size && text[i] == L'#') {
        ++i;
        const bool hex = i < size && (text[i] == L'x' || text[i] == L'X');
        if (hex) ++i;
        unsigned long value = 0;
        size_t digits = 0;
        // Eight digits at most keep the value within 32 bits even in hexadecimal.
        for (; i < size && digits < 8; ++i, ++digits) {
            const wchar_t c = text[i];
            int d = -1;
            if (IsDigit(c)) d = c - L'0';
            else if (hex && c >= L'a' && c <= L'f') d = c - L'a' + 10;
            else if (hex && c >= L'A' && c <= L'F') d = c - L'A' + 10;
            if (d < 0) break;
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        }
        // "&#;" and "&#x" have no digits, so nothing is taken and the caller shows the ampersand
        // as typed.
        if (digits == 0) return read;
        if (i < size && text[i] == L';') ++i;
        read.text = CodePoint(value);
        read.used = i - at;
        return read;
    }
    // The name takes every letter and digit it can, up to eight, before it is compared. "&amp x"
    // therefore matches and uses four characters, while "&ampx" is looked up as "ampx", matches
    // nothing and stays as written.
    std::wstring name;
    while (i < size && name.size() < 8 && (IsAsciiLetter(text[i]) || IsDigit(text[i]))) name += text[i++];
    const bool terminated = i < size && text[i] == L';';
    const bool followedByWordChar = i < size && (IsAsciiLetter(text[i]) || IsDigit(text[i]));
    for (const NamedEntity& entity : kEntities) {
        if (name != entity.name) continue;
        // Without its ';' only at a word's end, as old pages write "&amp".
        if (!terminated && followedByWordChar) return read;
        read.text = std::wstring(1, entity.value);
        read.used = i - at + (terminated ? 1 : 0);
        return read;
    }
    return read;
}

struct Attribute {
    std::wstring name;
    std::wstring value;
};

// Holds the state of one pass over one text. Text and address are kept by reference, so both must
// outlive the builder.
class PageBuilder {
public:
    PageBuilder(const std::wstring& text, const std::wstring& address) : m_in(text), m_address(address) {}

    // Every branch moves m_at forward by at least one character, which is what ends the loop. A
    // new kind of markup must do the same.
    Page Build() {
        while (m_at < m_in.size() && !m_full) {
            const wchar_t c = m_in[m_at];
            if (c == L'<') {
                ReadMarkup();
            } else if (c == L'&') {
                ReadEntityText();
            } else {
                AddChar(c);
                ++m_at;
            }
        }
        // The last block has no end tag to close it when the text stops or the size limit cuts the
        // page, so it is stored here.
        Flush();
        // Link texts are trimmed last because a link left open keeps gathering text across blocks
        // until the end.
        for (PageLink& link : m_page.links) link.text = Trimmed(link.text);
        // The page is moved out, so Build can be called once for each builder.
        return std::move(m_page);
    }

private:
    // ---- text ----
    void AddChar(wchar_t c) {
        // Control characters become spaces. Tab, line feed, carriage return and form feed pass
        // unchanged, since the rules below treat them by kind.
        if (c < 0x20 || c == 0x7F) c = IsSpace(c) ? c : L' ';
        // In preformatted text a line feed breaks the line and a carriage return is dropped, so a
        // CR LF pair makes one break.
        if (m_pre && c == L'\n') return LineBreak();
        if (m_pre && c == L'\r') return;
        // Outside preformatted text a run of white space shrinks to one space, and none is kept at
        // the start of a line. In "a \n b" the first space is added and sets m_lastSpace, the next
        // two characters are dropped, and "a b" remains.
        if (!m_pre && (IsSpace(c))) {
            if (m_lineStart || m_lastSpace) return;
            m_lastSpace = true;
            c = L' ';
        } else if (m_pre && IsSpace(c)) {
            c = L' ';
        } else {
            m_lastSpace = false;
        }
        m_lineStart = false;
        Append(std::wstring(1, c));
    }

    // Goes through AddChar so that inserted text follows the same space rules as the page's own.
    void AddText(const std::wstring& text) {
        for (wchar_t c : text) AddChar(c);
    }

    void Append(const std::wstring& text) {
        auto& runs = m_block.runs;
        const bool bold = m_bold > 0;
        // A run has one weight and one link, so a change of either starts a new one. A break keeps
        // its run to itself: LineBreak and Flush recognise it by the text being exactly "\n".
        if (runs.empty() || runs.back().bold != bold || runs.back().link != m_link || runs.back().text == L"\n")
            runs.push_back(PageRun{L"", bold, m_link});
        runs.back().text += text;
        if (m_link >= 0) m_page.links[static_cast<size_t>(m_link)].text += text;
        m_shown += text.size();
        // This only raises the flag that stops Build's loop. Text already being added, such as an
        // image's description, is still finished, so the total can pass the limit.
        if (m_shown > kMaxShownCharacters) m_full = true;
        // A lone space does not make a block worth keeping, so white space between tags leaves no
        // empty paragraph. A no-break space does count, so a paragraph holding just that is kept.
        if (text != L" " && text != L"\n") m_hasText = true;
    }

    void LineBreak() {
        // A break before the block's first text is ignored. Later breaks all count, so two in a
        // row leave an empty line.
        if (!m_hasText) return;
        DropTrailingSpace();
        m_block.runs.push_back(PageRun{L"\n", false, -1});
        m_lineStart = true;
        m_lastSpace = false;
    }

    void DropTrailingSpace() {
        auto& runs = m_block.runs;
        // Outside preformatted text at most one space can stand at the end, since AddChar has
        // collapsed the rest. A run left empty is removed so that the last run is again one with
        // text.
        if (!runs.empty() && !runs.back().text.empty() && runs.back().text.back() == L' ' && !m_pre) {
            runs.back().text.pop_back();
            if (runs.back().text.empty()) runs.pop_back();
        }
    }

    void Flush() {
        // Blocks without text are dropped here. Bold depth, link and preformatted state are not
        // reset below, so a link or bold text may span several blocks.
        if (m_hasText) {
            DropTrailingSpace();
            while (!m_block.runs.empty() && m_block.runs.back().text == L"\n") m_block.runs.pop_back();
            m_page.blocks.push_back(std::move(m_block));
        }
        m_block = PageBlock();
        m_hasText = false;
        m_lineStart = true;
        m_lastSpace = false;
    }

    // A block of this kind begins; an empty block already begun (a list
    // item holding a paragraph) keeps its kind.
    void StartBlock(BlockKind kind, int level) {
        // For "<li><p>text" the li sets the kind to ListItem; the p then finds no text yet and
        // leaves it so. A heading or list item flushes in any case, and an empty block before it
        // vanishes in Flush.
        if (m_hasText || kind != BlockKind::Paragraph) {
            Flush();
            m_block.kind = kind;
            m_block.level = level;
        }
    }

    void ReadEntityText() {
        const EntityRead entity = ReadEntity(m_in, m_at);
        // In "R&D" the name "D" is unknown, so the ampersand is shown and the D is read next as an
        // ordinary character.
        if (entity.used == 0) {
            AddChar(L'&');
            ++m_at;
            return;
        }
        // A no-break space is kept as written.
        for (wchar_t c : entity.text) {
            if (c == 0xA0) {
                // Both flags are cleared as for a letter, so an ordinary space that follows is
                // shown as well.
                m_lineStart = false;
                m_lastSpace = false;
                Append(L"\u00A0");
            } else {
                AddChar(c);
            }
        }
        m_at += entity.used;
    }

    // ---- markup ----
    void ReadMarkup() {
        const size_t size = m_in.size();
        // Tested before the general "<!" case, which ends at the first '>': in "<!-- a > b -->"
        // that would show the rest of the comment as text.
        if (m_in.compare(m_at, 4, L"<!--") == 0) {
            const size_t end = m_in.find(L"-->", m_at + 4);
            m_at = end == std::wstring::npos ? size : end + 3;
            return;
        }
        const wchar_t next = m_at + 1 < size ? m_in[m_at + 1] : L'\0';
        if (next == L'!' || next == L'?') {
            const size_t end = m_in.find(L'>', m_at);
            m_at = end == std::wstring::npos ? size : end + 1;
            return;
        }
        const bool closing = next == L'/';
        size_t at = m_at + (closing ? 2 : 1);
        if (closing && (at >= size || !IsAsciiLetter(m_in[at]))) {
            // "</ p>", "</>": no tag, and not shown either.
            const size_t end = m_in.find(L'>', at);
            m_at = end == std::wstring::npos ? size : end + 1;
            return;
        }
        // A '<' with no letter after it is plain text, as in "a < b".
        if (at >= size || !IsAsciiLetter(m_in[at])) {
            AddChar(L'<');
            ++m_at;
            return;
        }
        std::wstring name;
        while (at < size && (IsAsciiLetter(m_in[at]) || IsDigit(m_in[at]))) name += Lower(m_in[at++]);
        std::vector<Attribute> attributes;
        at = ReadAttributes(at, attributes);
        // The position moves past the tag before the tag is acted on, because SkipRawText starts
        // its search from m_at.
        m_at = at;
        if (closing) {
            EndTag(name);
            return;
        }
        StartTag(name, attributes);
        // The content of these elements is not markup: a script's "a<b" would otherwise be read as
        // a tag.
        if (name == L"script" || name == L"style" || name == L"title" || name == L"textarea") SkipRawText(name);
    }

    // Up to and past the tag's '>', or to the end.
    size_t ReadAttributes(size_t at, std::vector<Attribute>& attributes) {
        const size_t size = m_in.size();
        while (at < size) {
            const wchar_t c = m_in[at];
            if (c == L'>') return at + 1;
            // Skipping the slash lets "<br/>" read like "<br>".
            if (IsSpace(c) || c == L'/') {
                ++at;
                continue;
            }
            Attribute attribute;
            while (at < size && !IsSpace(m_in[at]) && m_in[at] != L'=' && m_in[at] != L'>' && m_in[at] != L'/')
                attribute.name += Lower(m_in[at++]);
            // The name is empty when the loop stands on '='. Without the step forward it would
            // stay there for ever.
            if (attribute.name.empty()) {
                ++at;  // a stray '=' or the like
                continue;
            }
            while (at < size && IsSpace(m_in[at])) ++at;
            // An attribute without '=' is still listed, with an empty value.
            if (at < size && m_in[at] == L'=') {
                ++at;
                while (at < size && IsSpace(m_in[at])) ++at;
                std::wstring raw;
                if (at < size && (m_in[at] == L'"' || m_in[at] == L'\'')) {
                    const wchar_t quote = m_in[at++];
                    size_t end = m_in.find(quote, at);
                    // An unclosed quote ends at the tag's end.
                    if (end == std::wstring::npos) end = m_in.find(L'>', at);
                    if (end == std::wstring::npos) end = size;
                    raw = m_in.substr(at, end - at);
                    // A closing quote is stepped over, but a '>' is left for the outer loop, which
                    // ends the tag on it. In href="a.htm>text with no later quote the value is
                    // a.htm and reading resumes at "text".
                    at = end < size && m_in[end] == quote ? end + 1 : end;
                } else {
                    while (at < size && !IsSpace(m_in[at]) && m_in[at] != L'>') raw += m_in[at++];
                }
                // Entities are decoded after the value has been cut out, so a "&quot;" or "&gt;"
                // inside it cannot end it early.
                attribute.value = DecodeAttribute(raw);
            }
            attributes.push_back(std::move(attribute));
        }
        return size;
    }

    // Serves titles as well as attribute values. Control characters become spaces, and an '&' that
    // starts no entity is kept.
    static std::wstring DecodeAttribute(const std::wstring& raw) {
        std::wstring value;
        for (size_t i = 0; i < raw.size();) {
            const EntityRead entity = raw[i] == L'&' ? ReadEntity(raw, i) : EntityRead{};
            if (entity.used) {
                value += entity.text;
                i += entity.used;
            } else {
                value += raw[i] < 0x20 ? L' ' : raw[i];
                ++i;
            }
        }
        return value;
    }

    // Past the content of a script, style, title or text area, up to its
    // end tag (left to be read) or the end; a title's text is kept.
    void SkipRawText(const std::wstring& name) {
        const size_t size = m_in.size();
        size_t end = m_at;
        for (; end < size; ++end) {
            // Other end tags are passed over, so a "</b>" inside a script's string does not end
            // the script.
            if (m_in[end] != L'<' || end + 1 >= size || m_in[end + 1] != L'/') continue;
            size_t i = 0;
            while (i < name.size() && end + 2 + i < size && Lower(m_in[end + 2 + i]) == name[i]) ++i;
            if (i == name.size()) break;
        }
        // The first title that is not empty wins. Entities are decoded before spaces are
        // collapsed, so spaces written as entities collapse too, and trimming comes last to remove
        // the one space Collapsed may leave at the end.
        if (name == L"title" && m_page.title.empty())
            m_page.title =
                Trimmed(Collapsed(DecodeAttribute(m_in.substr(m_at, std::min(end - m_at, kMaxTitleCharacters)))));
        m_at = end;
    }

    void StartTag(const std::wstring& name, const std::vector<Attribute>& attributes) {
        if (const int level = HeadingLevel(name)) {
            StartBlock(BlockKind::Heading, level);
        } else if (name == L"li") {
            StartBlock(BlockKind::ListItem, 0);
        } else if (IsBlockElement(name)) {
            StartBlock(BlockKind::Paragraph, 0);
            // Set after StartBlock, so the block before still loses its trailing space by the
            // ordinary rule.
            if (name == L"pre") m_pre = true;
        } else if (name == L"br") {
            LineBreak();
        } else if (name == L"td" || name == L"th") {
            // Cells of a row on one line, set apart.
            if (!m_lineStart) AddText(L" | ");
            // Raised after the bar is added, so a header cell does not make its separator bold.
            if (name == L"th") ++m_bold;
        } else if (name == L"b" || name == L"strong") {
            // A depth rather than a flag: in "<b><strong>x</strong>y</b>" the y stays bold.
            ++m_bold;
        } else if (name == L"a") {
            // A new anchor ends the one before it. An anchor without href leaves the value at -1,
            // so its text is not a link.
            m_link = -1;
            for (const Attribute& attribute : attributes) {
                if (attribute.name != L"href") continue;
                // The link is stored with no text and Append fills it in. Its index in this list
                // is the number the runs carry, so links must not be removed or reordered
                // afterwards.
                m_page.links.push_back(PageLink{L"", ResolveLink(m_address, attribute.value)});
                m_link = static_cast<int>(m_page.links.size() - 1);
                break;
            }
        } else if (name == L"img") {
            std::wstring alt;
            for (const Attribute& attribute : attributes)
                if (attribute.name == L"alt") alt = Trimmed(Collapsed(attribute.value));
            // Images without a description are recorded too, as empty strings. A description is
            // also shown in brackets, "Map" as "[Map]", and inside a link it becomes part of the
            // link's text.
            m_page.images.push_back(alt);
            if (!alt.empty()) AddText(L"[" + alt + L"]");
        }
    }

    void EndTag(const std::wstring& name) {
        if (HeadingLevel(name) || name == L"li" || IsBlockElement(name)) {
            // Any block end tag closes the open block, matching or not, and text after it starts a
            // plain paragraph.
            Flush();
            // Cleared after Flush, which keeps the trailing spaces of preformatted text while the
            // flag is set.
            if (name == L"pre") m_pre = false;
        } else if (name == L"td" || name == L"th") {
            // Together with the bar from the next cell this gives "a | b": the bar's own leading
            // space is dropped because one has just been added.
            AddChar(L' ');
            if (name == L"th" && m_bold > 0) --m_bold;
        } else if (name == L"b" || name == L"strong") {
            // A stray end tag must not take the depth below zero, or the next bold element would
            // have no effect.
            if (m_bold > 0) --m_bold;
        } else if (name == L"a") {
            m_link = -1;
        }
    }

    // No space is put at the start, but one may remain at the end.
    static std::wstring Collapsed(const std::wstring& text) {
        std::wstring out;
        for (wchar_t c : text) {
            if (IsSpace(c) || c < 0x20) {
                if (!out.empty() && out.back() != L' ') out += L' ';
            } else {
                out += c;
            }
        }
        return out;
    }

    static std::wstring Trimmed(const std::wstring& text) {
        size_t first = 0, last = text.size();
        while (first < last && IsSpace(text[first])) ++first;
        while (last > first && IsSpace(text[last - 1])) --last;
        return text.substr(first, last - first);
    }

    const std::wstring& m_in;
    const std::wstring& m_address;
    size_t m_at = 0;
    Page m_page;
    PageBlock m_block;
    bool m_hasText = false;
    bool m_lineStart = true;
    bool m_lastSpace = false;
    bool m_pre = false;
    bool m_full = false;
    int m_bold = 0;
    // Index into m_page.links, -1 outside a link.
    int m_link = -1;
    size_t m_shown = 0;
};

}  // namespace

// The decoded text is a local that outlives the temporary builder, which refers to it.
Page ReadPage(const std::string& bytes, const std::wstring& address) {
    const std::wstring text = Decode(bytes);
    return PageBuilder(text, address).Build();
}
