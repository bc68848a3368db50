#pragma once

#include <string>
#include <vector>

// What to lay into the prefix, from a description file (INI):
//   [Product] Version, InstallDir, ScanDisableMsg (written to the product
//           key only when given)
//   [Pack] Name, TemplateSubDir, TemplateDir
//   [Clipart] ClipartDir (the gallery's and the product key's), Path (the
//           folder of the gallery's library)
//   [Files] file name = destination[,register]  (copied from beside the
//           setup program). Destinations: install (InstallDir), shared,
//           userinfo, gallery ([Clipart] Path), clipart (<ClipartDir>\Template),
//           fixedtemplate (the pack's Fixed\Template folder), system (the
//           Windows system folder: the file replaced is kept and put back
//           on removal). ",register"
//           (an .exe or .dll only): after copying, an .exe runs with
//           /RegServer, a DLL's DllRegisterServer is called; removal runs
//           /UnregServer or DllUnregisterServer before deleting it.
//   [Import Filters] .extension = library|file dialog entry
//           (the library copied from beside the setup program into the
//           installation's Filters folder and registered for the
//           extension; extensions may share one library)
//   [MAPI Profiles] profile name = vCard file name (copied into
//           <InstallDir>\Address, the profile naming the copy),
//           Default = the default profile's name
//   [Address Control] File = CSV file name (copied into <InstallDir>\Address
//           and named in addressctl.ini beside the addressctl.dll of [Files])
//   [News] HomePage = an address (it holds a colon), or a page beside the
//           setup program: the files of its folder (the page alone when it
//           lies beside the setup program) are copied into <InstallDir>\News
//           and the copy's path is the product's NewsHomePage
//   [Word] Version = 6, 7 or 8, Path = the full path of the word-processor
//           host program: the registry and WIN.INI entries by which that
//           Word version is found, and the host registered
struct ImportFilterEntry {
    std::string extension;  // with its dot
    std::string library;    // file name
    std::string filter;     // "description|pattern"
};

struct FileEntry {
    std::string name;         // file name beside the setup program
    std::string destination;  // one of the destinations above
    bool registered = false;
};

struct MapiProfileEntry {
    std::string name;
    std::string addressFile;  // vCard file name beside the setup program
};

struct InstallDescription {
    std::string version;
    std::string installDir;
    std::string scanDisableMsg;
    std::string pack;
    std::string templateSubDir;
    std::string templateDir;
    std::string clipartDir;
    std::string clipartProgram;
    std::vector<FileEntry> files;
    std::vector<ImportFilterEntry> importFilters;
    std::vector<MapiProfileEntry> mapiProfiles;
    std::string defaultProfile;
    std::string addressControlBook;  // CSV file name beside the setup program
    std::string newsHomePage;
    std::string wordVersion;  // empty: no Word laid
    std::string wordHost;
};

// The [Files] entry of the address control's library, or null.
const FileEntry* AddressControlFile(const InstallDescription& description);

// False with a reason when the file is missing, names no install folder,
// has a destination or filter line it cannot read, a destination whose
// [Clipart] folder is not given, a profile or book line it cannot read, a
// default naming no profile of its own, or a book without the address
// control's library, or a [Word] section with a version other than 6, 7 or
// 8 or without the host's full path.
bool ReadDescription(const std::string& path, InstallDescription& out, std::string& error);
