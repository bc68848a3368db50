/*
 * Checks the edges of the DLL's interface through a CAddressCall: null arguments, the COM entry
 * points and the way MAPI32.DLL is imported. The first two tests call exports and compare results
 * and side effects; the last one walks the import table of the loaded module in memory.
 */
#include <gtest/gtest.h>

#include <ole2.h>
#include <cstring>
#include <set>
#include <string>
#include "tests/address/contactdesk/Contactdesk.h"
#include "tests/address/contactdesk/RecordFile.h"
#include "tests/support/UiRobot.h"

namespace {

TEST(ContactdeskExports, NullArgumentsGiveZeroSilently) {
    CAddressCall call;
    ASSERT_TRUE(call.mapi.Ok());
    const CContactdesk& library = call.Library();
    ASSERT_TRUE(library.Ok());
    // A known book and known file content are set so that the checks at the end show any change
    // made by the calls with null arguments.
    StoreBook("Windows");
    CTempFile file("da40.ini");
    WriteFileText(file.Path(), "[Last Recipient]\r\nName=Old\r\n");
    CUiRobot robot;
    EXPECT_EQ(library.GetAddress(call.caller.Get(), nullptr), 0);
    EXPECT_EQ(library.CmdAddress(nullptr, file.c_str(), "Last Recipient"), 0);
    EXPECT_EQ(library.CmdAddress(call.caller.Get(), nullptr, "Last Recipient"), 0);
    EXPECT_EQ(library.CmdAddress(call.caller.Get(), file.c_str(), nullptr), 0);
    EXPECT_EQ(library.GetAvailableBooks(nullptr), 0);
    library.FreeAvailableBooks(nullptr);
    EXPECT_TRUE(robot.Seen().empty());
    EXPECT_EQ(ReadFileText(file.Path()), "[Last Recipient]\r\nName=Old\r\n");
    EXPECT_EQ(StoredBook(), "Windows");
}

TEST(ContactdeskExports, TheComEntryPointsHaveNoClassAndRegisterNothing) {
    CAddressCall call;
    const CContactdesk& library = call.Library();
    ASSERT_TRUE(library.Ok());
    const auto getClassObject =
        AfxGetProc<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(library.Module(), "DllGetClassObject");
    const auto canUnloadNow = AfxGetProc<HRESULT(WINAPI*)()>(library.Module(), "DllCanUnloadNow");
    const auto registerServer = AfxGetProc<HRESULT(WINAPI*)()>(library.Module(), "DllRegisterServer");
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer);
    // Starts non-null, so that the check for nullptr shows the failing call cleared it.
    void* object = &call;
    EXPECT_EQ(getClassObject(CLSID_NULL, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(canUnloadNow(), S_OK);
    EXPECT_EQ(registerServer(), S_OK);
}

// MAPI32.DLL is bound by ordinal only: the import lookup table names no
// function of it.
TEST(ContactdeskExports, Mapi32IsImportedByOrdinalOnly) {
    CAddressCall call;
    const CContactdesk& library = call.Library();
    ASSERT_TRUE(library.Ok());
    // A module handle is the address where the image is mapped, so the relative addresses in its
    // headers are simply added to it. The 32-bit header and thunk types below fit a 32-bit DLL
    // only.
    const BYTE* base = reinterpret_cast<const BYTE*>(library.Module());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(directory.VirtualAddress, 0u);
    std::set<DWORD> ordinals;
    int mapiDescriptors = 0;
    // The table carries no count; a descriptor with a zero Name ends it.
    for (auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), "MAPI32.DLL") != 0) continue;
        ++mapiDescriptors;
        // OriginalFirstThunk is walked because the loader overwrites the table at FirstThunk with
        // function addresses. A zero entry ends the list.
        for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + import->OriginalFirstThunk);
             thunk->u1.AddressOfData != 0; ++thunk) {
            EXPECT_TRUE(thunk->u1.Ordinal & IMAGE_ORDINAL_FLAG32) << "an import by name";
            // The top bit only marks an import by ordinal and the low 16 bits hold the number:
            // 0x8000000B gives 11.
            ordinals.insert(thunk->u1.Ordinal & 0xFFFF);
        }
    }
    EXPECT_EQ(mapiDescriptors, 1);
    EXPECT_EQ(ordinals, (std::set<DWORD>{11, 17, 21, 23, 139}));
}

}  // namespace
