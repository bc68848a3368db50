#include "outside/setup/Installation.h"

#include <windows.h>
#include <vector>
#include "framework/Handle.h"
#include "outside/setup/Registration.h"

namespace {

const char kCompany[] = "Software\\Tallmark Software";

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
    folders.push_back(SharedDir());
    folders.push_back(SharedDir() + "\\User Info");
    return folders;
}

bool MakeFolder(const std::string& path) {
    // Each missing level in turn, so a deep install folder can be named.
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Destination(const InstallDescription& d, const FileEntry& file) {
    if (file.destination == "shared") return SharedDir() + "\\" + file.name;
    if (file.destination == "userinfo") return SharedDir() + "\\User Info\\" + file.name;
    if (file.destination == "gallery") return d.clipartProgram + "\\" + file.name;
    if (file.destination == "clipart") return ClipartTemplateDir(d) + "\\" + file.name;
    if (file.destination == "fixedtemplate") return FixedTemplateDir(d) + "\\" + file.name;
    return d.installDir + "\\" + file.name;
}

bool SetText(const std::string& subkey, const char* name, const std::string& value) {
    const CRegKey key = AfxRegCreateKey(HKEY_LOCAL_MACHINE, std::string(kCompany) + "\\" + subkey, KEY_ALL_ACCESS);
    return key && RegSetValueExA(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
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
        const std::string source = sourceFolder + "\\" + file.name;
        const std::string target = Destination(d, file);
        if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) return "cannot copy " + source + " to " + target;
        if (file.registered) {
            const std::string error = RegisterServer(target);
            if (!error.empty()) return error;
        }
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
    return std::string();
}

std::string RemoveInstallation(const InstallDescription& d) {
    // Registrations go while the servers are still there, last laid first.
    for (auto it = d.files.rbegin(); it != d.files.rend(); ++it) {
        if (it->registered && GetFileAttributesA(Destination(d, *it).c_str()) != INVALID_FILE_ATTRIBUTES)
            UnregisterServer(Destination(d, *it));
    }
    for (const auto& file : d.files) DeleteFileA(Destination(d, file).c_str());
    for (const auto& filter : d.importFilters) DeleteFileA(FilterPath(d, filter).c_str());
    auto folders = Folders(d);
    // Children first; a folder still holding something is left alone.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
    DeleteTree(HKEY_LOCAL_MACHINE, kCompany);
    return std::string();
}
