/*
 * Registers, reaches and ends the automation host the tests work with, and writes picture files
 * for them. Host members are looked up by name on each call, while the driver's methods go by
 * fixed DISPID through CallDriver, which turns exceptions into test failures. CRegisteredHost
 * brackets a test: its destructor ends running hosts before it unregisters the program.
 */
#include "tests/drivers/SheetlinkHost.h"

#include <gtest/gtest.h>
#include "framework/OleException.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

CVariant CallByName(COleDispatchDriver& object, const wchar_t* name, WORD flags, const std::vector<CVariant>& args) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    const HRESULT hr = object.GetDispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) throw COleException(hr);
    return object.InvokeHelper(id, flags, args);
}

void ObjectByName(COleDispatchDriver& object, const wchar_t* name, COleDispatchDriver& target,
                  const std::vector<CVariant>& args) {
    // Both flags go along, so the same call reads a property or runs a method that returns an
    // object.
    target.AttachDispatchOf(CallByName(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args));
}

bool AttachRunningHost(COleDispatchDriver& application) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"Excel.Application", &clsid))) return false;
    CComPtr<IDispatch> running;
    if (FAILED(AfxGetActiveDispatch(clsid, running))) return false;
    application.AttachDispatch(std::move(running));
    return true;
}

void QuitRunningHosts() {
    // Each try asks one host to quit, so several instances go one after another; after ten tries
    // the loop gives up even if a process remains.
    for (int tries = 0; tries < 10 && !ProcessIdsOfProgram(kHostExe).empty(); ++tries) {
        COleDispatchDriver application;
        if (AttachRunningHost(application)) {
            try {
                CallByName(application, L"Quit", DISPATCH_METHOD);
            } catch (const CException&) {
                // A host that goes while answering is what we asked for.
            }
        }
        // Our own reference must go before the wait, since holding it could keep the host alive.
        application.ReleaseDispatch();
        WaitUntilNoProcess(kHostExe, 2000);
    }
}

CRegisteredHost::CRegisteredHost() : m_ok(RunProgram(BinPath(kHostExe), "/RegServer") == 0) {}

CRegisteredHost::~CRegisteredHost() {
    QuitRunningHosts();
    RunProgram(BinPath(kHostExe), "/Unregister");
}

long CallDriver(COleDispatchDriver& driver, DISPID id, const std::string& argument) {
    try {
        return driver.InvokeHelper(id, DISPATCH_METHOD, {CVariant(argument)}).ToLong();
    } catch (const CException& error) {
        ADD_FAILURE() << "driver call " << id << " failed: " << error.GetErrorMessage();
        return kCallFailed;
    }
}

FodsContents SaveAndRead(COleDispatchDriver& workbook, const std::string& path) {
    CallByName(workbook, L"SaveAs", DISPATCH_METHOD, {CVariant(path)});
    return ReadFods(path);
}

void WriteBitmap(const std::string& path, int width, int height) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 150 needs 450, and (450 + 3)
    // & ~3 gives 452.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = stride * height;
    info.biXPelsPerMeter = info.biYPelsPerMeter = 3780;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string data(reinterpret_cast<const char*>(&file), sizeof file);
    data.append(reinterpret_cast<const char*>(&info), sizeof info);
    // One byte value fills all rows, so pictures differ only in their size.
    data.append(info.biSizeImage, '\x80');
    WriteFileText(path, data);
}
