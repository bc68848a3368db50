// Prints what each installation-settings getter answers, one "name=value"
// a line, for the installer's test to compare with what the setup wrote.
// A getter that gives null prints "(null)".
#include <windows.h>
#include <cstdio>
#include <string>
#include "shared/CompanyKey.h"
#include "shared/InstallData.h"

namespace {

using BufferGetter = char* (CTmInstallData::*)(char*, int);

void Print(const char* name, const std::string& value) { std::printf("%s=%s\n", name, value.c_str()); }

void Print(const char* name, CTmInstallData& data, BufferGetter getter) {
    char buffer[MAX_PATH] = {};
    const char* result = (data.*getter)(buffer, sizeof buffer);
    Print(name, result ? std::string(result) : std::string("(null)"));
}

}  // namespace

int main() {
    CTmInstallData data;
    Print("SharedDir", data, &CTmInstallData::GetSharedDir);
    Print("UserInfoDir", data, &CTmInstallData::GetUserInfoDir);
    Print("UserInfoLibrary", data, &CTmInstallData::GetUserInfoLibrary);
    Print("AddressLibrary", data, &CTmInstallData::GetAddressLibrary);
    Print("BridgeLibrary", data, &CTmInstallData::GetBridgeLibrary);
    Print("CompanyKey", data.GetCompanyKey());
    Print("Version", data.GetVersion());
    Print("ProductKeyName", data.GetProductKeyName());
    Print("InstallDir", data.GetInstallDir());
    Print("TemplatePackKeyName", data.GetTemplatePackKeyName());
    Print("CurrentPack", data.GetCurrentPack());
    Print("CurrentPackKeyName", data.GetCurrentPackKeyName());
    Print("TemplateSubDir", data.GetTemplateSubDir());
    Print("PackDir", data.GetPackDir());
    Print("FixedDir", data.GetFixedDir());
    Print("FixedTemplateDir", data.GetFixedTemplateDir());
    Print("ClipartDir", data.GetClipartDir());
    Print("ClipartProgram", data.GetClipartProgram());
    // The news window's home page, read the way newsview reads it.
    Print("NewsHomePage", CTmCompanyKey(data.GetProductKeyName()).ReadValue(HKEY_LOCAL_MACHINE, "NewsHomePage"));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
