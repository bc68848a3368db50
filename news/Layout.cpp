/*
 * Plain arithmetic in twips, with no window calls. RecordMargins turns the places and client size
 * it is given into gaps, and the Place functions subtract those gaps from a later client size.
 * Each works on a copy of the place passed in, so a dimension whose test fails keeps its incoming
 * value.
 */
#include "news/Layout.h"

#include <cmath>

namespace {

// Halves go to the even neighbour, as the whole-number conversion does.
short WholeTwips(double twips) { return static_cast<short>(std::nearbyint(twips)); }

}  // namespace

CMargins RecordMargins(double clientWidth, double clientHeight, const CTwipRect& browser, const CTwipRect& progress,
                       const CTwipRect& label) {
    CMargins margins{};
    margins.browserTop = WholeTwips(browser.top);
    margins.browserLeft = WholeTwips(browser.left);
    margins.browserBottomGap = WholeTwips(clientHeight - browser.height - browser.top);
    margins.browserRightGap = WholeTwips(clientWidth - browser.width - browser.left);
    margins.progressBottomGap = WholeTwips(clientHeight - progress.height - progress.top);
    margins.progressRightGap = WholeTwips(clientWidth - progress.width - progress.left);
    margins.labelBottomGap = WholeTwips(clientHeight - label.height - label.top);
    return margins;
}

CTwipRect PlaceBrowser(const CMargins& margins, double clientWidth, double clientHeight, const CTwipRect& browser) {
    CTwipRect placed = browser;
    placed.top = margins.browserTop;
    placed.left = margins.browserLeft;
    // With top 600 and gap 780, a client height of 7000 gives a pane 5620 high; at 1380 or less
    // the subtraction would not be positive, so the old height stays.
    if (clientHeight > margins.browserTop + margins.browserBottomGap)
        placed.height = clientHeight - margins.browserTop - margins.browserBottomGap;
    if (clientWidth > margins.browserLeft + margins.browserRightGap)
        placed.width = clientWidth - margins.browserLeft - margins.browserRightGap;
    return placed;
}

CTwipRect PlaceProgress(const CMargins& margins, double clientWidth, double clientHeight, const CTwipRect& progress) {
    CTwipRect placed = progress;
    // Down, the bar slides and keeps its height; across, it stretches and keeps its left.
    if (clientHeight > progress.height + margins.progressBottomGap)
        placed.top = clientHeight - progress.height - margins.progressBottomGap;
    if (clientWidth > progress.left + margins.progressRightGap)
        placed.width = clientWidth - progress.left - margins.progressRightGap;
    return placed;
}

CTwipRect PlaceLabel(const CMargins& margins, double clientHeight, const CTwipRect& label) {
    CTwipRect placed = label;
    // With height 255 and gap 420, a client height of 7000 puts the top at 6325.
    if (clientHeight > label.height + margins.labelBottomGap)
        placed.top = clientHeight - label.height - margins.labelBottomGap;
    return placed;
}
