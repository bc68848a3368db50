#include "outside/setup/Installation.h"

#include <windows.h>
#include <vector>
#include "framework/Handle.h"
#include "outside/setup/FileTree.h"
#include "outside/setup/Registration.h"
#include "outside/setup/UndoLog.h"
#include "outside/setup/WordSetup.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";
// The messaging profiles the MAPI library reads, under HKEY_CURRENT_USER.
const char kProfiles[] = "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles";

// The system's common-files folder; the installation only adds to it.
std::string CommonFilesDir() {
    const CRegKey key =
        AfxRegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", KEY_QUERY_VALUE);
    char value[MAX_PATH] = {};
    return AfxRegQueryString(key.Get(), "CommonFilesDir", value, sizeof value) ? std::string(value) : std::string();
}

std::string SharedDir() {
    const std::string common = CommonFilesDir();
    return common.empty() ? common : common + "\\Tallmark Shared";
}

std::string PackDir(const InstallDescription& d) { return d.installDir + "\\" + d.pack; }

std::string FixedTemplateDir(const InstallDescription& d) { return PackDir(d) + "\\Fixed\\Template"; }

// Where the wizard looks for a template's suggested clip art.
std::string ClipartTemplateDir(const InstallDescription& d) { return d.clipartDir + "\\Template"; }

bool HasDestination(const InstallDescription& d, const char* destination) {
    for (const auto& file : d.files) {
        if (file.destination == destination) return true;
    }
    return false;
}

std::string FiltersDir(const InstallDescription& d) { return d.installDir + "\\Filters"; }

std::string SystemDir() {
    char path[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

// Where the system files replaced are kept until removal.
std::string ReplacedDir(const InstallDescription& d) { return d.installDir + "\\Replaced"; }

// The address books: the profiles' vCard files and the control's CSV file.
std::string AddressDir(const InstallDescription& d) { return d.installDir + "\\Address"; }

bool HasAddressBooks(const InstallDescription& d) {
    return !d.mapiProfiles.empty() || !d.addressControlBook.empty();
}

// A home page given by its address is written as it is; a page beside the
// setup program is copied.
bool IsNewsAddress(const std::string& homePage) { return homePage.find(':') != std::string::npos; }

bool HasNewsPages(const InstallDescription& d) { return !d.newsHomePage.empty() && !IsNewsAddress(d.newsHomePage); }

std::string NewsDir(const InstallDescription& d) { return d.installDir + "\\News"; }

std::string FilterPath(const InstallDescription& d, const ImportFilterEntry& filter) {
    return FiltersDir(d) + "\\" + filter.library;
}

// Every folder the installation needs, parents first.
std::vector<std::string> Folders(const InstallDescription& d) {
    const std::string fixedTemplates = FixedTemplateDir(d);
    std::vector<std::string> folders = {d.installDir, PackDir(d), PackDir(d) + "\\Fixed", fixedTemplates};
    if (!d.templateSubDir.empty()) folders.push_back(fixedTemplates + "\\" + d.templateSubDir);
    if (!d.templateDir.empty()) folders.push_back(d.templateDir);
    if (!d.clipartDir.empty()) folders.push_back(d.clipartDir);
    if (!d.clipartDir.empty()) folders.push_back(ClipartTemplateDir(d));
    // The gallery's folder is made only for the gallery's files.
    if (HasDestination(d, "gallery")) folders.push_back(d.clipartProgram);
    if (!d.importFilters.empty()) folders.push_back(FiltersDir(d));
    if (HasDestination(d, "system")) folders.push_back(ReplacedDir(d));
    if (HasAddressBooks(d)) folders.push_back(AddressDir(d));
    folders.push_back(SharedDir());
    folders.push_back(SharedDir() + "\\User Info");
    return folders;
}

std::string Destination(const InstallDescription& d, const FileEntry& file) {
    if (file.destination == "shared") return SharedDir() + "\\" + file.name;
    if (file.destination == "userinfo") return SharedDir() + "\\User Info\\" + file.name;
    if (file.destination == "gallery") return d.clipartProgram + "\\" + file.name;
    if (file.destination == "clipart") return ClipartTemplateDir(d) + "\\" + file.name;
    if (file.destination == "fixedtemplate") return FixedTemplateDir(d) + "\\" + file.name;
    if (file.destination == "system") return SystemDir() + "\\" + file.name;
    return d.installDir + "\\" + file.name;
}

bool SetText(const std::string& subkey, const char* name, const std::string& value) {
    const CRegKey key = AfxRegCreateKey(HKEY_LOCAL_MACHINE, std::string(kCompany) + "\\" + subkey, KEY_ALL_ACCESS);
    return key && RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

std::string AddressControlSettings(const InstallDescription& d) {
    return FolderOf(Destination(d, *AddressControlFile(d))) + "\\addressctl.ini";
}

std::string CopyInto(const std::string& sourceFolder, const std::string& name, const std::string& folder) {
    const std::string source = sourceFolder + "\\" + name;
    const std::string target = folder + "\\" + name;
    return CopyFileA(source.c_str(), target.c_str(), FALSE) ? std::string() : "cannot copy " + source + " to " + target;
}

std::string LayFile(const InstallDescription& d, const FileEntry& file, const std::string& sourceFolder) {
    const std::string source = sourceFolder + "\\" + file.name;
    const std::string target = Destination(d, file);
    if (file.destination == "system") {
        const std::string error = LoggedReplaceFile(source, target, ReplacedDir(d) + "\\" + file.name);
        if (!error.empty()) return error;
    } else if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        return "cannot copy " + source + " to " + target;
    }
    return file.registered ? RegisterServer(target) : std::string();
}

std::string LayAddressBooks(const InstallDescription& d, const std::string& sourceFolder) {
    for (const auto& profile : d.mapiProfiles) {
        const std::string error = CopyInto(sourceFolder, profile.addressFile, AddressDir(d));
        if (!error.empty()) return error;
        const std::string profileKey = std::string(kProfiles) + "\\" + profile.name;
        if (!LoggedSetRegText(HKEY_CURRENT_USER, profileKey, "AddressFile", AddressDir(d) + "\\" + profile.addressFile))
            return "cannot write the MAPI profile " + profile.name;
    }
    if (!d.defaultProfile.empty() &&
        !LoggedSetRegText(HKEY_CURRENT_USER, kProfiles, "DefaultProfile", d.defaultProfile))
        return "cannot write the default MAPI profile";
    if (d.addressControlBook.empty()) return std::string();
    const std::string error = CopyInto(sourceFolder, d.addressControlBook, AddressDir(d));
    if (!error.empty()) return error;
    const std::string book = AddressDir(d) + "\\" + d.addressControlBook;
    if (!WritePrivateProfileStringA("Book", "File", book.c_str(), AddressControlSettings(d).c_str()))
        return "cannot write " + AddressControlSettings(d);
    return std::string();
}

// The home page's address: as given, or the copy of the page.
std::string LayNewsPages(const InstallDescription& d, const std::string& sourceFolder) {
    if (!HasNewsPages(d)) return d.newsHomePage;
    const std::string page = sourceFolder + "\\" + d.newsHomePage;
    if (GetFileAttributesA(page.c_str()) == INVALID_FILE_ATTRIBUTES) return std::string();
    const bool beside = d.newsHomePage.find_first_of("\\/") == std::string::npos;
    if (!MakeFolder(NewsDir(d))) return std::string();
    const bool copied = beside ? CopyInto(sourceFolder, d.newsHomePage, NewsDir(d)).empty()
                               : CopyFolderTree(FolderOf(page), NewsDir(d));
    return copied ? NewsDir(d) + "\\" + NameOf(page) : std::string();
}

void DeleteTree(HKEY root, const std::string& path) {
    std::vector<std::string> children;
    if (const CRegKey key = AfxRegOpenKey(root, path, KEY_ALL_ACCESS)) {
        char name[256];
        DWORD length = sizeof name;
        for (DWORD i = 0;
             RegEnumKeyExA(key.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
             ++i, length = sizeof name)
            children.emplace_back(name);
    }
    // The key is closed before its children go.
    for (const auto& child : children) DeleteTree(root, path + "\\" + child);
    RegDeleteKeyA(root, path.c_str());
}

}  // namespace

std::string LayInstallation(const InstallDescription& d, const std::string& sourceFolder) {
    if (CommonFilesDir().empty()) return "the system names no CommonFilesDir";
    for (const auto& folder : Folders(d)) {
        if (!MakeFolder(folder)) return "cannot create the folder " + folder;
    }
    const std::string product = "Penwell\\" + d.version;
    const std::string packs = product + "\\TemplatePack";
    const std::string pack = packs + "\\" + d.pack;
    bool ok = SetText("Penwell", "CurrentVersion", d.version) && SetText(product, "InstallDir", d.installDir) &&
              SetText(packs, "CurrentPack", d.pack) && SetText(pack, "TemplateSubDir", d.templateSubDir) &&
              SetText(pack, "TemplateDir", d.templateDir);
    if (ok && (!d.clipartDir.empty() || !d.clipartProgram.empty()))
        ok = SetText("Clipart Gallery", "ClipartDir", d.clipartDir) && SetText("Clipart Gallery", "Path", d.clipartProgram);
    // The wizard reads its clip-art folder under the product key, not the gallery's.
    if (ok && !d.clipartDir.empty()) ok = SetText(product, "ClipartDir", d.clipartDir);
    if (ok && !d.scanDisableMsg.empty()) ok = SetText(product, "ScanDisableMsg", d.scanDisableMsg);
    if (!ok) return "cannot write under HKEY_LOCAL_MACHINE\\Software\\Tallmark Software";
    for (const auto& file : d.files) {
        const std::string error = LayFile(d, file, sourceFolder);
        if (!error.empty()) return error;
    }
    for (const auto& filter : d.importFilters) {
        // A library shared by several extensions is copied again: the same file.
        const std::string source = sourceFolder + "\\" + filter.library;
        if (!CopyFileA(source.c_str(), FilterPath(d, filter).c_str(), FALSE))
            return "cannot copy " + source + " to " + FilterPath(d, filter);
        const std::string key = "Graphic Import Filters\\" + filter.extension;
        if (!SetText(key, "Path", FilterPath(d, filter)) || !SetText(key, "Filter", filter.filter))
            return "cannot register the import filter for " + filter.extension;
    }
    const std::string error = LayAddressBooks(d, sourceFolder);
    if (!error.empty()) return error;
    if (!d.newsHomePage.empty()) {
        const std::string homePage = LayNewsPages(d, sourceFolder);
        if (homePage.empty()) return "cannot copy the news pages of " + sourceFolder + "\\" + d.newsHomePage;
        if (!SetText(product, "NewsHomePage", homePage)) return "cannot write the news home page";
    }
    // Last: a host laid by [Files] is in its place by now.
    return LayWord(d);
}

std::string RemoveInstallation(const InstallDescription& d) {
    // Registrations go while the servers are still there, last laid first.
    for (auto it = d.files.rbegin(); it != d.files.rend(); ++it) {
        if (it->registered && GetFileAttributesA(Destination(d, *it).c_str()) != INVALID_FILE_ATTRIBUTES)
            UnregisterServer(Destination(d, *it));
    }
    // The system's files and the user's profiles put back as they were.
    const std::string error = UndoLogged();
    for (const auto& file : d.files) {
        if (file.destination != "system") DeleteFileA(Destination(d, file).c_str());
    }
    for (const auto& filter : d.importFilters) DeleteFileA(FilterPath(d, filter).c_str());
    for (const auto& profile : d.mapiProfiles) DeleteFileA((AddressDir(d) + "\\" + profile.addressFile).c_str());
    if (!d.addressControlBook.empty()) {
        DeleteFileA((AddressDir(d) + "\\" + d.addressControlBook).c_str());
        DeleteFileA(AddressControlSettings(d).c_str());
    }
    if (HasNewsPages(d)) DeleteFolderTree(NewsDir(d));
    auto folders = Folders(d);
    // Children first; a folder still holding something is left alone.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
    // What could not be put back stays logged for another removal.
    if (error.empty()) DeleteTree(HKEY_LOCAL_MACHINE, kCompany);
    return error;
}
