#pragma once

#include <string>

// The host's picture converter for a file, by its extension in any case;
// -1 when the extension is not one the host converts.
long ConverterFor(const std::string& path);
