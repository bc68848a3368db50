#pragma once

#include <string>

// The text rules of a graphic tag, apart from its window.

// The graphic number of a tag's second field: its decimal digits as a
// number from 1 to the int range; 0 (none) for an empty field, 0 itself,
// a sign, trailing text or a number out of range.
int ParseGraphicNumber(const std::string& field);

// Whether a suggested name stays inside the clip-art Template folder: not
// empty, at most 260 characters, no drive or stream colon, not rooted and
// no part of only dots and blanks ("..", and "." or " " that name the
// folder itself).
bool IsTemplateName(const std::string& name);

// <clip-art folder>\Template\<name>; empty when the folder is not known
// (a path from the drive's root is no clip-art path).
std::string TemplatePath(const std::string& clipartDir, const std::string& name);

// The title as its static control shows it ("&" doubled, at most 255
// characters), never ending on half of a doubled "&".
std::wstring GraphicTitle(const std::string& title);
