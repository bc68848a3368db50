#pragma once

#include <string>
#include "framework/Object.h"

// Where the installation put things, read afresh from the registry by
// every getter. Missing values give the documented defaults or empty text.
class CTmInstallData : public CObject {
public:
    // Folder getters filling a caller's buffer: the buffer, or null when the
    // folder is not known. A name is appended only when it fits whole.
    char* GetSharedDir(char* buffer, int size);
    char* GetUserInfoDir(char* buffer, int size);
    char* GetUserInfoLibrary(char* buffer, int size);
    char* GetAddressLibrary(char* buffer, int size);
    char* GetBridgeLibrary(char* buffer, int size);
    char* GetFavoritesDir(char* buffer, int size);

    std::string GetCompanyKey();
    std::string GetVersion();
    std::string GetProductKeyName();
    std::string GetInstallDir();
    std::string GetTemplatePackKeyName();
    std::string GetCurrentPack();
    std::string GetCurrentPackKeyName();
    std::string GetTemplateSubDir();
    std::string GetPackDir();
    std::string GetFixedDir();
    std::string GetFixedTemplateDir();
    std::string GetFavoriteTemplatesDir();
    std::string GetClipartDir();
    std::string GetClipartProgram();
    std::string GetInstallDirValueName();
    std::string GetTemplateDirValueName();
    std::string GetTemplateSubDirValueName();

    // The installed copy of a template's file: in the current pack's
    // template subfolder of the fixed templates, else in that folder itself.
    int FindFixedFile(const std::string& path, std::string& out);

    // The wizard's per-user settings file, da40.ini in the Windows directory.
    std::string GetUserSettingsFile();

private:
    class CTmMyException {};

    static char* AppendName(char* buffer, int size, const char* name);
};

// The path with a folder inserted before its file name:
// D:\a\b.tmi with Blue gives D:\a\Blue\b.tmi.
std::string TmInsertFolder(const std::string& path, const std::string& folder);
