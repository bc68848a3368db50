#pragma once

// The news window's places in twips, the margins it records once at
// creation and the rules that place the pane, the bar and the address
// label when the window is resized.

struct CTwipRect {
    double left;
    double top;
    double width;
    double height;
};

// The designed places of the controls, in twips.
namespace design {
constexpr double kWindowWidth = 7800, kWindowHeight = 6195;
constexpr CTwipRect kBack{120, 120, 1215, 375};
constexpr CTwipRect kForward{1560, 120, 1095, 375};
constexpr CTwipRect kRefresh{2880, 120, 1095, 375};
constexpr CTwipRect kHome{4200, 120, 975, 375};
constexpr CTwipRect kClose{5400, 120, 975, 375};
constexpr CTwipRect kBrowser{120, 600, 7575, 4815};
constexpr CTwipRect kUrlLabel{120, 5520, 7335, 255};
constexpr CTwipRect kProgress{120, 5760, 7575, 375};
}  // namespace design

// Whole twips in 16 bits, each rounded from the places and the client size
// at creation. The label's gap is ours: it keeps the address label the
// same distance above the bottom edge as the window grows.
struct CMargins {
    short browserTop;
    short browserLeft;
    short browserBottomGap;
    short browserRightGap;
    short progressBottomGap;
    short progressRightGap;
    short labelBottomGap;
};

CMargins RecordMargins(double clientWidth, double clientHeight, const CTwipRect& browser, const CTwipRect& progress,
                       const CTwipRect& label);

// The pane against the margins: its height and width follow the client
// size only when the result stays positive, else they stay as given.
CTwipRect PlaceBrowser(const CMargins& margins, double clientWidth, double clientHeight, const CTwipRect& browser);
// The bar against the bottom and right edges, each only when positive.
CTwipRect PlaceProgress(const CMargins& margins, double clientWidth, double clientHeight, const CTwipRect& progress);
// The label's top against the bottom edge, only when positive; its size
// and left stay.
CTwipRect PlaceLabel(const CMargins& margins, double clientHeight, const CTwipRect& label);
