#pragma once

#include <windows.h>
#include <mapidefs.h>
#include <string>
#include "address/AddressBook.h"

// The eleven text properties read of a chosen entry, in the order asked for.
extern const ULONG kTmAddressPropTags[11];
constexpr ULONG kTmEntryIdTag = 0x0FFF0102;  // PR_ENTRYID

// The text of the value that has exactly this tag (so never a PT_ERROR
// one); empty when there is none, its text is null, or the array is null.
// Values are found by tag, not by position: MAPI may return fewer, or
// others, than asked for.
std::string TmPropText(const SPropValue* values, ULONG count, ULONG tag);

// The entry identifier among an address-list entry's values; null when it
// has none or an empty one.
const SBinary* TmFindEntryId(const SPropValue* values, ULONG count);

// The ten strings of an address source from the eleven properties.
void TmFillFromProps(CTmAddressBook& book, const SPropValue* values, ULONG count);
