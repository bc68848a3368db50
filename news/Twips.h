#pragma once

// Twips (1440 to the inch) and the display's pixels, through its logical
// pixels per inch, across and down.
class CTwips {
public:
    // The screen's logical pixels per inch.
    static CTwips OfScreen();
    CTwips(int pixelsPerInchX, int pixelsPerInchY) : m_x(pixelsPerInchX), m_y(pixelsPerInchY) {}

    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;
    double ToTwipsX(int pixels) const { return pixels * 1440.0 / m_x; }
    double ToTwipsY(int pixels) const { return pixels * 1440.0 / m_y; }

private:
    int m_x;
    int m_y;
};
