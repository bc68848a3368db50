#pragma once

#include <string>

// What keeps a file's text (UTF-8, or UTF-16 after its byte order mark)
// from being one well-formed document the host reads, said for its user
// ("it ends inside the element table:table-row"), or empty when nothing
// does. Stricter than the DOM parser on purpose: a
// document type is refused, since its entities could expand without bound
// or reach outside the file, and so is nesting deeper than the host's
// readers, which recurse, can take.
std::string XmlFault(const std::string& text);

// How deep elements may nest.
constexpr size_t kMaxXmlDepth = 256;
