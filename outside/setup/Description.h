#pragma once

#include <string>
#include <utility>
#include <vector>

// What to lay into the prefix, from a description file (INI):
//   [Product] Version, InstallDir
//   [Pack] Name, TemplateSubDir, TemplateDir
//   [Clipart] ClipartDir, Path
//   [Files] file name = install | shared | userinfo  (copied from beside
//           the setup program)
//   [Import Filters] .extension = library|file dialog entry
//           (the library copied from beside the setup program into the
//           installation's Filters folder and registered for the
//           extension; extensions may share one library)
struct ImportFilterEntry {
    std::string extension;  // with its dot
    std::string library;    // file name
    std::string filter;     // "description|pattern"
};

struct InstallDescription {
    std::string version;
    std::string installDir;
    std::string pack;
    std::string templateSubDir;
    std::string templateDir;
    std::string clipartDir;
    std::string clipartProgram;
    std::vector<std::pair<std::string, std::string>> files;  // name, destination
    std::vector<ImportFilterEntry> importFilters;
};

// False with a reason when the file is missing, names no install folder,
// or has a destination or filter line it cannot read.
bool ReadDescription(const std::string& path, InstallDescription& out, std::string& error);
