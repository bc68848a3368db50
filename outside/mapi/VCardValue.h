#pragma once

#include <string>
#include <vector>
#include "outside/mapi/VCardLines.h"

// The property's value as wide text: quoted-printable or base64 undone, the
// CHARSET applied (without one: UTF-8 when the bytes are valid UTF-8, else
// the ANSI code page). Escapes are still in.
std::wstring DecodeVCardValue(const VCardProperty& property);

// A structured value's components, split at the semicolons that are not
// escaped, each unescaped.
std::vector<std::wstring> SplitVCardComponents(const std::wstring& value);

// "\n" and "\N" to a line feed, "\," "\;" "\\" and "\:" to the character;
// any other backslash stays.
std::wstring UnescapeVCardText(const std::wstring& value);
