#include "drivers/word/AppDriver.h"

#include <windows.h>
#include "drivers/word/DoclinkAppException.h"
#include "drivers/word/MacroParams.h"
#include "drivers/word/ReportedCall.h"
#include "drivers/word/WordWindow.h"
#include "framework/OleException.h"
#include "framework/TypeLibrary.h"
#include "framework/WinApp.h"
#include "shared/PrivProfile.h"
#include "shared/WordProbes.h"

namespace {

// ITmAppDriver in the program's type library (doclink.idl).
const IID kDriverInterfaceIid = {0x9C8557C0, 0x3513, 0x4810, {0xB5, 0x3D, 0xA4, 0x6F, 0x51, 0xE2, 0x34, 0x3B}};

std::string ReadTemplateKey(const std::string& commandFile, const char* key) {
    char value[MAX_PATH] = {};
    const DWORD n = GetPrivateProfileStringA("Template", key, "", value, sizeof value, commandFile.c_str());
    return std::string(value, n);
}

// pwGetTag sets it to "1" when it has listed the tags.
void ClearDone(const std::string& commandFile) {
    if (!WritePrivateProfileStringA("Macro Params", "Done", "0", commandFile.c_str()))
        throw CTmAppException(3, 0, commandFile, GetLastError());
}

// The command file the clip art's Word start is handed, as the drivers'
// own profile names it.
std::string ClipArtCommandFile() {
    CTmPrivProfile profile("zedave.ini", 0);
    std::string commandFile;
    profile.GetString("Command Files", "DA40", "", commandFile);
    return commandFile;
}

}  // namespace

CTmAppDriver::CTmAppDriver() { SetTypeInfo(AfxLoadTypeInfo(kDriverInterfaceIid)); }

long CTmAppDriver::CreateTemplate(const std::string& commandFile) {
    static const char method[] = "CTmAppDriver::CreateTemplate()";
    return ReportedCall(method, 0, [&] {
        AfxMessageBox(TmFormat("%s not supported (Command File %s)", method, commandFile.c_str()),
                      MB_OK | MB_SETFOREGROUND);
        return 0L;
    });
}

long CTmAppDriver::EditTemplate(const std::string& commandFile) {
    return ReportedCall("CTmAppDriver::EditTemplate()", -1, [&] {
        std::string path = ReadTemplateKey(commandFile, "LayoutFName");
        if (path.empty() || path == "0") path = ReadTemplateKey(commandFile, "TemplateFName");
        if (!path.empty()) m_word.OpenDocument(path, commandFile);
        return 0L;
    });
}

long CTmAppDriver::FillTemplate(const std::string& commandFile) {
    return ReportedCall("CTmAppDriver::FillTemplate()", -1, [&] {
        m_word.Connect(commandFile);
        TmWriteMacroPaths(commandFile);
        if (TmIsWord8() == 1) m_word.RunMacro("SampleFind", commandFile);
        m_word.RunMacro("pwFill", commandFile);
        return 0L;
    });
}

long CTmAppDriver::GetTags(const std::string& commandFile) {
    return ReportedCall("CTmAppDriver::GetTags()", -1, [&] {
        m_word.Connect(commandFile);
        TmWriteMacroPaths(commandFile);
        ClearDone(commandFile);
        m_word.RunMacro("pwGetTag", commandFile);
        return 0L;
    });
}

long CTmAppDriver::GetApplicationHwnd() {
    return ReportedCall("CTmAppDriver::GetApplicationHwnd()", 0, [] { return HandleToLong(WaitForWordWindow()); });
}

long CTmAppDriver::InsertClipArt(const std::string& picturePath) {
    CDoclinkWordHost word;
    try {
        word.Connect(ClipArtCommandFile());
    } catch (const CTmAppException& e) {
        // Not reported here: the caller gets the failure with its message.
        const HRESULT status = FAILED(e.GetErrorCode()) ? e.GetErrorCode() : E_FAIL;
        throw COleDispatchException(CDoclinkAppException(e, "").GetErrorMessage(), 0, status);
    }
    const long result = word.InsertPictureFile(picturePath);
    if (result == 0) AfxMessageBox("Can't insert clipart into Word", MB_OK);
    return result;
}
