#pragma once

#include <windows.h>
#include <vector>
#include "outside/mapi/VCardReader.h"

// The entry id of a card: the ENTRYID flags (four zero bytes), the stand-in's
// provider id, the card's place among the cards of the same name (0 for the
// first) and its name with a NUL. It still finds the card after other cards
// came or went, and no longer once the card itself is gone or renamed.
std::vector<BYTE> MakeEntryId(const std::vector<VCard>& cards, size_t index);

// The card the id names, or -1.
int FindEntry(const std::vector<VCard>& cards, const BYTE* id, ULONG size);
