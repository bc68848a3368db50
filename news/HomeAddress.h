#pragma once

#include <string>

// The value under the product's key in HKEY_LOCAL_MACHINE that names the
// default home address, and the address used while it is missing.
constexpr char kHomePageValue[] = "NewsHomePage";
constexpr char kFixedHomeAddress[] = "http://www.tallmark.com/";

// The default home address, read afresh.
std::wstring DefaultHomeAddress();
