/*
 * Breaks a page's blocks into pieces of text with fixed positions, then paints them and finds the
 * link under a point. Lay measures words with the page's fonts and wraps them to the width, so it
 * has to run again when the page or width changes. Draw and LinkAt both work from the pieces it
 * leaves, which lie in page coordinates; scrolling enters only in Draw. Both methods of measuring
 * and painting pick their fonts through Font, so that widths and drawn text agree.
 */
#include "outside/webctl/PageLayout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kIndent = 18;
// Longer words are measured in parts, so that a page of one endless word
// is laid out in time proportional to its length.
constexpr size_t kLongestWord = 256;
// Negative heights ask CreateFontW for the character height rather than the cell height. SizeOf
// supplies the index: 2 for a top heading, 1 for the second level, 0 for the rest.
const int kFontHeights[3] = {-13, -16, -21};

int SizeOf(const PageBlock& block) {
    if (block.kind != BlockKind::Heading) return 0;
    return block.level <= 1 ? 2 : block.level == 2 ? 1 : 0;
}

// The text split into words, each with the blanks that follow it.
std::vector<std::wstring> Words(const std::wstring& text) {
    std::vector<std::wstring> words;
    size_t start = 0;
    while (start < text.size()) {
        // The end moves past the blanks to the next word, so "a  b" gives "a  " and "b", and no
        // blank is lost when the pieces are put side by side.
        size_t end = text.find(L' ', start);
        end = end == std::wstring::npos ? text.size() : text.find_first_not_of(L' ', end);
        if (end == std::wstring::npos) end = text.size();
        // A word of 600 characters gives parts of 256 and 256; the remaining 88 are added after
        // the loop.
        for (; end - start > kLongestWord; start += kLongestWord) words.push_back(text.substr(start, kLongestWord));
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

}  // namespace

CPageLayout::CPageLayout() {
    for (int size = 0; size < 3; ++size)
        for (int bold = 0; bold < 2; ++bold)
            for (int underline = 0; underline < 2; ++underline)
                m_fonts[size][bold][underline].Reset(
                    CreateFontW(kFontHeights[size], 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                                underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
}

HFONT CPageLayout::Font(int size, bool bold, bool underline) const {
    // If a font could not be created, the stock GUI font stands in.
    const HGDIOBJ font = m_fonts[size][bold ? 1 : 0][underline ? 1 : 0].Get();
    return static_cast<HFONT>(font ? font : GetStockObject(DEFAULT_GUI_FONT));
}

void CPageLayout::Lay(const Page& page, HDC dc, int width) {
    m_pieces.clear();
    // At least 40 pixels are kept for text, however narrow the window: a width of 0 gives a right
    // edge of 48.
    const int right = std::max(width - kMargin, kMargin + 40);
    int y = kMargin;
    for (const PageBlock& block : page.blocks) {
        const int size = SizeOf(block);
        const bool heading = block.kind == BlockKind::Heading;
        TEXTMETRICW metrics = {};
        {
            const CSelection font = AfxSelect(dc, Font(size, heading, false));
            GetTextMetricsW(dc, &metrics);
        }
        // One line height serves the whole block, whatever runs it holds. The minimum of 1 keeps y
        // advancing even if the metrics could not be read.
        const int lineHeight = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 1);
        const int left = kMargin + (block.kind == BlockKind::ListItem ? kIndent : 0);
        if (block.kind == BlockKind::ListItem)
            m_pieces.push_back(Piece{kMargin + 4, y, kIndent - 4, lineHeight, L"\u2022", size, false, -1});
        int x = left;
        for (const PageRun& run : block.runs) {
            // A line break moves down without adding a piece, so two in a row leave an empty line.
            if (run.text == L"\n") {
                x = left;
                y += lineHeight;
                continue;
            }
            const bool bold = heading || run.bold;
            const CSelection font = AfxSelect(dc, Font(size, bold, run.link >= 0));
            for (std::wstring word : Words(run.text)) {
                while (!word.empty()) {
                    SIZE extent = {};
                    GetTextExtentPoint32W(dc, word.c_str(), static_cast<int>(word.size()), &extent);
                    // A word at the start of a line is accepted whatever its width: moving it to
                    // the next line would gain no room and the loop would not end.
                    if (x + extent.cx <= right || x == left) {
                        if (x + extent.cx > right) {
                            // Wider than a whole line: as much as fits, the rest below.
                            int fit = 0;
                            GetTextExtentExPointW(dc, word.c_str(), static_cast<int>(word.size()), right - x, &fit,
                                                  nullptr, &extent);
                            // At least one character is taken each time, so the word shrinks even
                            // where not one fits.
                            fit = std::max(fit, 1);
                            const std::wstring part = word.substr(0, static_cast<size_t>(fit));
                            // Measured again because the call above gives the extent of the whole
                            // word, not of the part that fits.
                            GetTextExtentPoint32W(dc, part.c_str(), fit, &extent);
                            m_pieces.push_back(Piece{x, y, extent.cx, lineHeight, part, size, bold, run.link});
                            word.erase(0, static_cast<size_t>(fit));
                            x = left;
                            y += lineHeight;
                            continue;
                        }
                        m_pieces.push_back(Piece{x, y, extent.cx, lineHeight, word, size, bold, run.link});
                        x += extent.cx;
                        word.clear();
                    } else {
                        // The word is kept and tried again on the new line, where x == left lets
                        // it be placed or split.
                        x = left;
                        y += lineHeight;
                    }
                }
            }
        }
        // Ends the block's last line and adds half a line as a gap: a line height of 16 moves y by
        // 24.
        y += lineHeight + lineHeight / 2;
    }
    m_height = y;
}

void CPageLayout::Draw(HDC dc, const RECT& area, int scroll) const {
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        const int top = piece.y - scroll;
        // Pieces wholly above or below the area are skipped; one that is partly visible is drawn
        // in full.
        if (top + piece.height < area.top || top > area.bottom) continue;
        const CSelection font = AfxSelect(dc, Font(piece.size, piece.bold, piece.link >= 0));
        SetTextColor(dc, piece.link >= 0 ? kLinkColour : RGB(0, 0, 0));
        // The underline runs on between a link's words, not past its last
        // word on a line.
        std::wstring text = piece.text;
        // The next piece must have the same link and the same y, so a link that wraps loses its
        // trailing blanks at the end of each line.
        const bool linkGoesOn = i + 1 < m_pieces.size() && m_pieces[i + 1].link == piece.link &&
                                m_pieces[i + 1].y == piece.y;
        if (piece.link >= 0 && !linkGoesOn)
            while (!text.empty() && text.back() == L' ') text.pop_back();
        TextOutW(dc, piece.x, top, text.c_str(), static_cast<int>(text.size()));
    }
}

// Takes page coordinates, so the scroll offset must already be added to y. Right and bottom edges
// are exclusive: a piece at x = 10 with width 5 covers 10 to 14, and neighbouring pieces do not
// overlap.
int CPageLayout::LinkAt(int x, int y) const {
    for (const Piece& piece : m_pieces)
        if (piece.link >= 0 && x >= piece.x && x < piece.x + piece.width && y >= piece.y && y < piece.y + piece.height)
            return piece.link;
    return -1;
}
