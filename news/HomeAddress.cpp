/*
 * Reads the start page from the product's registry key; an empty result gives way to the fixed
 * address.
 */
#include "news/HomeAddress.h"

#include "framework/Text.h"
#include "shared/CompanyKey.h"
#include "shared/InstallData.h"

std::wstring DefaultHomeAddress() {
    const std::string address =
        CTmCompanyKey(CTmInstallData().GetProductKeyName()).ReadValue(HKEY_LOCAL_MACHINE, kHomePageValue);
    return AfxWide(address.empty() ? std::string(kFixedHomeAddress) : address);
}
