#pragma once

#include <string>
#include "outside/wordhost/RtfNode.h"

// How the line ends of a text put into a document are written.
enum class RtfBreak { Line, Paragraph };

// Plain text as RTF nodes: ASCII as text with \\ \{ \} escaped, bytes of the
// code page above 127 as \'hh, other characters as \uN followed by uc '?'s
// for readers that skip \u; '\n' (or "\r\n") as \line or \par, '\t' as \tab.
CRtfNodes EscapeText(const std::wstring& text, unsigned codePage, int uc, RtfBreak breaks);
