/*
 * Runs the wizard for one exported call: DynaForm hands the paths to the application object, shows
 * the dialog built from the loaded tags and turns its outcome into a number. Prepare has to come
 * before Run, which works on the resources Prepare has loaded. One theApp serves every call, so
 * nothing loaded may stay behind for the next.
 */
#include "wizard/DynaformDll.h"

#include "framework/OleInit.h"
#include "wizard/DynaDlg.h"
#include "wizard/UserRecordFile.h"

namespace {
CDynaformDll theApp;
}

CDynaformDll& GetDynaformApp() { return theApp; }

CDynaformDll::CDynaformDll() : CWinApp("fillwizard.DLL") {}

int CDynaformDll::Prepare(HWND parent, const std::string& commandFile, const std::string& templatePath,
                          const std::string& userRecordFile) {
    m_parent = parent;
    m_commandFile = commandFile;
    m_templatePath = templatePath;
    m_userRecordFile = userRecordFile;
    m_dlgRes.SetUserRecordFile(userRecordFile);
    SetRunUserRecordFile(userRecordFile);
    m_dlgRes.SetTemplatePath(templatePath);
    return m_dlgRes.Load(commandFile, templatePath);
}

// Gives 1 when the user finishes, or when there are no tags to ask about; 0 on Cancel; 2 when the
// dialog cannot be set up or ends any other way.
int CDynaformDll::Run() {
    if (m_dlgRes.GetTotalTagCount() == 0) return 1;
    m_dlgRes.BuildTemplate();
    CDynaDlg dialog(m_dlgRes, m_parent);
    if (!dialog.InitModalIndirect(m_dlgRes.GetTemplate())) return 2;
    switch (dialog.DoModal()) {
    case IDOK:
        return 1;
    case IDCANCEL:
        return 0;
    default:
        return 2;
    }
}

void CDynaformDll::Cleanup() { m_dlgRes.Reset(); }

namespace {

// Resets the wizard's tree on every way out of a call.
struct CleanupOnExit {
    CDynaformDll& app;
    ~CleanupOnExit() { app.Cleanup(); }
};

}  // namespace

extern "C" int __cdecl DynaForm(HWND parent, const char* commandFile, const char* templatePath) {
    try {
        // OLE is set up per call on the caller's thread: DllMain runs under
        // the loader lock, where OleInitialize must not be called.
        const COleInit ole;
        // Declared after ole and so destroyed before it: the resources are reset while OLE is
        // still set up, also after an early return or an exception.
        CleanupOnExit cleanup{theApp};
        const std::string command = commandFile ? commandFile : "";
        const std::string templ = templatePath ? templatePath : "";
        if (!theApp.Prepare(parent, command, templ, command)) return 1;
        return theApp.Run();
    } catch (...) {
        // No C++ exception may cross the C interface into the caller.
        return 2;
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) { return AfxDllMain(instance, reason); }
