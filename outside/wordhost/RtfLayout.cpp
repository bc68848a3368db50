/*
 * Adds colours, page borders, tables and pictures to an RTF document. Colours and borders are put
 * straight into the root's children, while tables and pictures are built as loose nodes and handed
 * to CRtfDocument::Insert as the last step, so a fault while building them leaves the document
 * unchanged. AddPageBorder gets its colour number from ColourIndex first, since that may insert a
 * colour table and shift the root's children.
 */
#include "outside/wordhost/RtfLayout.h"

#include <algorithm>
#include "outside/wordhost/RtfFault.h"
#include "outside/wordhost/RtfPicture.h"
#include "outside/wordhost/WholeFile.h"

namespace {

constexpr unsigned long long kMaxPictureBytes = 64ull * 1024 * 1024;

bool IsGroupOf(const CRtfNode& node, const char* word) {
    // Looks at the first child alone, so a group where something else comes before the word does
    // not match.
    return node.kind == CRtfNode::Kind::Group && !node.children.empty() && node.children[0]->IsWord(word);
}

CRtfNode& ColourTable(CRtfNode& root) {
    auto& children = root.children;
    for (auto& child : children)
        if (IsGroupOf(*child, "colortbl")) return *child;
    // After the font table, or after the document's first words.
    size_t at = 0;
    while (at < children.size() && children[at]->kind == CRtfNode::Kind::Word) ++at;
    for (size_t i = 0; i < children.size(); ++i)
        if (IsGroupOf(*children[i], "fonttbl")) at = i + 1;
    // The lone ";" is entry 0, the automatic colour, so the first colour added to a new table gets
    // index 1.
    auto table = CRtfNode::Group();
    table->children.push_back(CRtfNode::Word("colortbl"));
    table->children.push_back(CRtfNode::Text(";"));
    // Taken before the move: the node keeps its address when its owner goes into the tree.
    CRtfNode& made = *table;
    children.insert(children.begin() + at, std::move(table));
    return made;
}

void PutWords(CRtfNodes& into, std::initializer_list<std::pair<const char*, long>> words) {
    // A negative value means a word without a number, so this helper cannot write a negative
    // parameter.
    for (const auto& word : words)
        into.push_back(word.second < 0 ? CRtfNode::Word(word.first) : CRtfNode::Word(word.first, word.second));
}

}  // namespace

int ColourIndex(CRtfDocument& document, COLORREF colour) {
    CRtfNode& table = ColourTable(document.Root());
    int index = 0;
    long red = -1, green = -1, blue = -1;
    for (const auto& node : table.children) {
        if (node->IsWord("red")) red = node->value;
        if (node->IsWord("green")) green = node->value;
        if (node->IsWord("blue")) blue = node->value;
        if (node->kind != CRtfNode::Kind::Text) continue;
        for (char c : node->name) {
            if (c != ';') continue;
            // An entry counts at its ";". In ";\red255\green0\blue0;" the first has no colour set
            // and is passed over as 0, and the second matches red as 1. The -1 marks keep black
            // from matching the automatic entry.
            if (red >= 0 && green >= 0 && blue >= 0 && RGB(red, green, blue) == colour) return index;
            red = green = blue = -1;
            ++index;
        }
    }
    PutWords(table.children, {{"red", GetRValue(colour)}, {"green", GetGValue(colour)}, {"blue", GetBValue(colour)}});
    table.children.push_back(CRtfNode::Text(";"));
    return index;
}

void AddPageBorder(CRtfDocument& document, COLORREF colour, int widthTwips) {
    if (widthTwips < 1 || widthTwips > 75) throw CRtfFault("a border " + std::to_string(widthTwips) + " twips wide is not drawn");
    const int index = ColourIndex(document, colour);
    // Builds fresh nodes on each call, because inserting moves them into the tree and every
    // section needs its own set.
    auto border = [&] {
        CRtfNodes words;
        for (const char* side : {"pgbrdrt", "pgbrdrb", "pgbrdrl", "pgbrdrr"})
            PutWords(words, {{side, -1}, {"brdrs", -1}, {"brdrw", widthTwips}, {"brdrcf", index}, {"brsp", 240}});
        words.back()->space = true;
        return words;
    };
    // \sectd resets a section's borders, so they follow each one; without
    // any, they go before the first paragraph.
    auto& children = document.Root().children;
    bool sections = false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->IsWord("sectd")) continue;
        sections = true;
        CRtfNodes words = border();
        const size_t count = words.size();
        children.insert(children.begin() + i + 1, std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
        // Steps over the 20 words just inserted: with \sectd at 4 they take 5 to 24, and the loop
        // goes on at 25.
        i += count;
    }
    if (sections) return;
    size_t at = 0;
    while (at < children.size()) {
        const CRtfNode& node = *children[at];
        // Header words, blank text and groups such as the font table are passed. Paragraph words,
        // visible text, headers, footers, fields and groups that do not open with a word stop the
        // search; if nothing does, the border goes at the end.
        if (node.IsWord("pard") || node.IsWord("plain")) break;
        if (node.kind == CRtfNode::Kind::Text && node.name.find_first_not_of(" \r\n") != std::string::npos) break;
        if (node.kind == CRtfNode::Kind::Group && (IsGroupOf(node, "header") || IsGroupOf(node, "footer") || node.children.empty() ||
                                                    node.children[0]->kind != CRtfNode::Kind::Word || IsGroupOf(node, "field")))
            break;
        ++at;
    }
    CRtfNodes words = border();
    children.insert(children.begin() + at, std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
}

void InsertTable(CRtfDocument& document, size_t at, const std::vector<std::vector<std::wstring>>& rows, long widthTwips) {
    size_t columns = 0;
    // The longest row sets the number of columns; shorter rows are filled up with empty cells.
    for (const auto& row : rows) columns = std::max(columns, row.size());
    if (columns == 0) throw CRtfFault("a table without cells");
    // At least one twip a column keeps each right edge beyond the one before.
    if (widthTwips < static_cast<long>(columns)) throw CRtfFault("a table too narrow for its columns");
    const std::wstring text = document.Text();
    CRtfNodes nodes;
    // A table row has to start a paragraph, so the one in progress is ended first when the
    // character before is not a paragraph mark.
    if (at > 0 && at <= text.size() && text[at - 1] != L'\n') nodes.push_back(CRtfNode::Word("par"));
    for (const auto& row : rows) {
        PutWords(nodes, {{"trowd", -1}, {"trgaph", 108}});
        for (size_t c = 0; c < columns; ++c) {
            for (const char* side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) PutWords(nodes, {{side, -1}, {"brdrs", -1}, {"brdrw", 10}});
            // \cellx is the right edge measured from the row's start, not a width. Working it out
            // from the total keeps rounding from adding up: 1000 twips over 3 columns gives 333,
            // 666 and 1000.
            PutWords(nodes, {{"cellx", static_cast<long>(widthTwips * static_cast<long>(c + 1) / static_cast<long>(columns))}});
        }
        PutWords(nodes, {{"pard", -1}, {"intbl", -1}});
        for (size_t c = 0; c < columns; ++c) {
            if (c < row.size())
                for (auto& node : document.Escape(at, row[c], RtfBreak::Line)) nodes.push_back(std::move(node));
            PutWords(nodes, {{"cell", -1}});
        }
        PutWords(nodes, {{"row", -1}});
    }
    // Ends the \intbl state, so the text after the table is not taken for part of it.
    PutWords(nodes, {{"pard", -1}});
    document.Insert(at, std::move(nodes));
}

void InsertPicture(CRtfDocument& document, size_t at, const std::string& path, long maxWidthTwips) {
    const std::string bytes = ReadWholeFile(path, kMaxPictureBytes);
    CRtfPicture picture;
    try {
        picture = ReadPicture(bytes);
    } catch (const CRtfFault& fault) {
        // Names the picture file in the message, as ReadPicture is given bytes and not the path.
        throw CRtfFault(path + ": " + fault.what());
    }
    CRtfNodes nodes;
    nodes.push_back(PictureGroup(picture, maxWidthTwips));
    document.Insert(at, std::move(nodes));
}
