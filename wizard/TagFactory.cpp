/*
 * Chooses the tag class from the shape of the text: a list name first, then a single field, then a
 * two-letter code followed by further fields. Codes are compared without regard to case, and a
 * text that fits none of these gives null.
 */
#include "wizard/TagFactory.h"

#include "framework/AsciiCase.h"
#include "wizard/SplitFields.h"
#include "wizard/TagCA.h"
#include "wizard/TagGR.h"
#include "wizard/TagHidden.h"
#include "wizard/TagList.h"
#include "wizard/TagML.h"
#include "wizard/TagPT.h"
#include "wizard/TagRecipient.h"
#include "wizard/TagSL.h"

std::unique_ptr<CTag> CTagFactory::CreateTag(const std::string& tagText) const {
    // Tested on the whole text before it is split, so a list name takes precedence over the codes
    // below.
    if (!CTagList::ListName(tagText).empty()) return std::make_unique<CTagList>(tagText);
    const auto fields = SplitFields(tagText);
    if (fields.empty()) return nullptr;
    if (fields.size() == 1) {
        const std::string& field = fields[0];
        // The length test asks for a name after the prefix: "My:" alone falls through and becomes
        // a recipient tag.
        if (field.size() > 3 && AsciiStartsNoCase(field, "My:")) return std::make_unique<CTagUser>();
        if (AsciiEqualNoCase(tagText, "DT")) return std::make_unique<CTagDT>();
        return std::make_unique<CTagRecipient>(tagText);
    }
    const std::string& code = fields[0];
    if (AsciiEqualNoCase(code, "SL")) return std::make_unique<CTagSL>(tagText);
    if (AsciiEqualNoCase(code, "ML")) return std::make_unique<CTagML>(tagText);
    if (AsciiEqualNoCase(code, "PT")) return std::make_unique<CTagPT>(tagText);
    if (AsciiEqualNoCase(code, "GR")) return std::make_unique<CTagGR>(tagText);
    if (AsciiEqualNoCase(code, "CA")) return std::make_unique<CTagCA>(tagText);
    return nullptr;
}
