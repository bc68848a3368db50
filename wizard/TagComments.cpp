/*
 * Passes title and text to the information panel with their ampersands doubled, using a stock
 * title if none is given.
 */
#include "wizard/TagComments.h"

#include "framework/Resources.h"
#include "wizard/InfoText.h"
#include "wizard/resource.h"

CTagComments::CTagComments(const std::string& text, const std::string& title, const std::string& graphic)
    : CTagInfoPanel(kPanel, DoubleAmpersands(title.empty() ? AfxLoadString(IDS_COMMENTS_TITLE) : title),
                    DoubleAmpersands(text), graphic) {}
