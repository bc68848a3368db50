#pragma once

#include <string>

// What the Word macros are handed before they run: [Template] TemplateFName
// and LayoutFName of the command file copied to [Macro Params] Template and
// Layout, in their 8.3 form when no 32-bit Word is registered. Raises
// CTmAppException: 1 no template name, 4 no short form, 5 and 7 a failed
// write, 6 a failed read of the layout name.
void TmWriteMacroPaths(const std::string& commandFile);
