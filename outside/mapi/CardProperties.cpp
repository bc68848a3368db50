/*
 * Links MAPI property ids to the text members of a card through one table, which serves both the
 * lookup of a text and the list of known ids, so a property added there is known to both.
 */
#include "outside/mapi/CardProperties.h"

#include "outside/mapi/MapiHeaders.h"

namespace {

struct Field {
    unsigned id;
    std::string VCard::*member;
};

// The order here is the order of CardTextIds, and so of the tags a mail user lists.
const Field kFields[] = {
    {PROP_ID(PR_DISPLAY_NAME), &VCard::name},
    {PROP_ID(PR_TITLE), &VCard::title},
    {PROP_ID(PR_COMPANY_NAME), &VCard::company},
    {PROP_ID(PR_STREET_ADDRESS), &VCard::street},
    {PROP_ID(PR_LOCALITY), &VCard::locality},
    {PROP_ID(PR_STATE_OR_PROVINCE), &VCard::region},
    {PROP_ID(PR_POSTAL_CODE), &VCard::postalCode},
    {PROP_ID(PR_COUNTRY), &VCard::country},
    {PROP_ID(PR_PRIMARY_TELEPHONE_NUMBER), &VCard::phone},
    {PROP_ID(PR_PRIMARY_FAX_NUMBER), &VCard::fax},
    {PROP_ID(PR_EMAIL_ADDRESS), &VCard::email},
};

}  // namespace

std::vector<unsigned> CardTextIds() {
    std::vector<unsigned> ids;
    for (const Field& field : kFields) ids.push_back(field.id);
    return ids;
}

bool CardText(const VCard& card, unsigned propertyId, std::string& text) {
    for (const Field& field : kFields) {
        if (field.id != propertyId) continue;
        text = card.*field.member;
        // An empty member counts as a text the card lacks.
        return !text.empty();
    }
    return false;
}
