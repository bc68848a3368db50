#pragma once

#include <string>
#include "outside/excelhost/Xml.h"

// The text of the file's paragraphs (text:p) as the host shows it: white
// space in the markup collapsed as the format says, runs of spaces
// (text:s), tabs (text:tab) and soft line breaks (text:line-break) as the
// spaces, tabs and line feeds of the host's text; and back.
namespace odftext {

// Throws CFileFault for a run of spaces longer than a cell's text.
std::string ParagraphText(IXMLDOMNode* paragraph);
// The paragraphs of a cell or a text box, a line feed between two.
std::string Text(IXMLDOMNode* container);
// Appends the markup of a text to a paragraph: its line feeds as soft
// line breaks.
void AppendText(IXMLDOMDocument* doc, IXMLDOMNode* paragraph, const std::string& text);
// The text with its line ends (CR LF, CR) as line feeds.
std::string LineFeeds(const std::string& text);

}  // namespace odftext
