#pragma once

#include <map>
#include <string>
#include <vector>

// Hand-written flat OpenDocument spreadsheets (.fods) of one sheet,
// "Sheet1", for test fixtures: the pieces of its table as markup, and the
// file around them.
namespace fods {

// Whether the file is a template, which the host opens as a new workbook.
enum class Kind { Workbook, Template };

// A paragraph for each line of the text, escaped, its runs of spaces and
// its tabs written as the format has them.
std::string Paragraphs(const std::string& text);
// A cell of text, repeated over that many columns.
std::string TextCell(const std::string& text, int repeat = 1);
// That many empty cells.
std::string EmptyCells(int count);
// A row of the cells given, repeated over that many rows.
std::string Row(const std::string& cells, int repeat = 1);
// A text box: the frame's attributes as written (name, place and size in
// any unit) and its text.
std::string TextBox(const std::string& frameAttributes, const std::string& text);

// The file of one sheet with these rows and shapes (frames).
std::string File(const std::string& rows, const std::string& shapes = "", Kind kind = Kind::Workbook);

// A text box placed in points.
struct Box {
    std::string text;  // lines separated by line feeds
    double x = 10, y = 10, width = 100, height = 50;
};
// The file of one sheet of text cells by A1 address, and text boxes.
std::string FromCells(const std::map<std::string, std::string>& cells, const std::vector<Box>& boxes = {});

}  // namespace fods
