#pragma once

#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>

// What a type offers a client, in IDL's own notation: a heading with the
// type's kind, name and id, then one line a member, in the type's order:
//   [id(6)] long GetDriverCaps([in] long unused)
// Properties of a dispatch interface read "[id(2)] BSTR BmpFileName",
// property functions carry propget or propput beside the id. Empty when
// the type cannot be read.
std::vector<std::string> AfxListMembers(ITypeInfo* info);
