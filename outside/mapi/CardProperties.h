#pragma once

#include <string>
#include <vector>
#include "outside/mapi/VCardReader.h"

// The text a card gives for a property's id (PROP_ID of a PR_... tag):
// false when the id is none of the card's texts or the card lacks it.
bool CardText(const VCard& card, unsigned propertyId, std::string& text);

// Every property id CardText knows, in a fixed order.
std::vector<unsigned> CardTextIds();
