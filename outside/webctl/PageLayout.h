#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "framework/Handle.h"
#include "outside/webctl/Page.h"

// Link text is drawn in this colour, underlined.
constexpr COLORREF kLinkColour = RGB(0, 0, 238);

// A page laid out for a width: pieces of text at their places (wrapped
// lines, headings bold and larger, list items with a bullet, links
// underlined blue), and which link lies under a point.
class CPageLayout {
public:
    CPageLayout();

    // Lays the page out anew for this width, measuring on this DC.
    void Lay(const Page& page, HDC dc, int width);
    // Draws the pieces that meet the rectangle, the layout shifted up by scroll.
    void Draw(HDC dc, const RECT& area, int scroll) const;
    int Height() const { return m_height; }
    // The link at this point of the laid-out page, -1 for none.
    int LinkAt(int x, int y) const;

private:
    struct Piece {
        int x, y, width, height;
        std::wstring text;
        int size;  // 0 text, 1 small heading, 2 large heading
        bool bold;
        int link;
    };
    HFONT Font(int size, bool bold, bool underline) const;

    std::vector<Piece> m_pieces;
    int m_height = 0;
    CGdiObject m_fonts[3][2][2];
};
