#pragma once

#include <string>
#include <vector>

// The messaging profiles under HKEY_CURRENT_USER: value "DefaultProfile" on
// the key names the default, one subkey per profile holds "AddressFile",
// the full path of its vCard file.
namespace profiles {

// The key exists: MAPI is installed.
bool Installed();
// The profiles' names, in the key's order.
std::vector<std::string> Names();
// The default profile's name, or empty.
std::string DefaultName();
// The profile's exact name when one is called so (case ignored), else empty.
std::string Find(const std::string& name);
// The profile's vCard file, or empty.
std::string AddressFile(const std::string& name);

}  // namespace profiles
