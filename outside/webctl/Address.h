#pragma once

#include <string>

// Where an address leads for the browser control: a local file (file:
// addresses and plain paths), the empty page, or somewhere it cannot go
// (any other scheme, an empty address).
enum class AddressKind { File, Blank, Unreachable };

struct AddressTarget {
    AddressKind kind = AddressKind::Unreachable;
    std::wstring path;  // the file's full path for kind File
};

AddressTarget LocateAddress(const std::wstring& address);

// A link's address as written (href) made whole against the address of the
// page it is on: a file: page gives file: addresses, a plain path plain
// paths; "." and ".." are taken out; absolute addresses stay as written.
std::wstring ResolveLink(const std::wstring& base, const std::wstring& href);
