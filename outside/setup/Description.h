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
struct InstallDescription {
    std::string version;
    std::string installDir;
    std::string pack;
    std::string templateSubDir;
    std::string templateDir;
    std::string clipartDir;
    std::string clipartProgram;
    std::vector<std::pair<std::string, std::string>> files;  // name, destination
};

// False with a reason when the file is missing or names no install folder.
bool ReadDescription(const std::string& path, InstallDescription& out, std::string& error);
