#pragma once

#include <windows.h>
#include <objbase.h>
#include <mapix.h>
#include <mapiutil.h>
#include <gtest/gtest.h>
#include <string>
#include "framework/ComPtr.h"
#include "framework/Handle.h"
#include "tests/support/MapiStandIn.h"
#include "tests/support/TestFiles.h"

// The address book's test cards: Ann has every field, Bob lacks title,
// company, address, fax and e-mail.
extern const char kTestBook[];

// Whether a loaded module is one of Wine's own DLLs.
bool IsWineBuiltin(HMODULE module);

// MAPI32.DLL laid into the system folder and loaded by its name, as a
// program binding it finds it; its functions taken by ordinal. Profiles:
// none until a test adds them (the profiles key is there, empty).
class MapiDll : public ::testing::Test {
protected:
    void SetUp() override;

    // A profile whose vCard file (in a folder of the test's) holds text.
    std::string AddBookProfile(const std::string& name, const std::string& text);
    HRESULT Logon(const char* profile, ULONG flags, CComPtr<IMAPISession>& session);
    // Initialised, logged on to a profile of kTestBook, its address book open.
    void OpenTestBook(CComPtr<IMAPISession>& session, CComPtr<IAddrBook>& book);

    // Declared first, gone last: the module must be freed before the stand-in is put back.
    CMapiStandIn m_standIn;
    CTempFile m_folder{"contacts.vcf"};
    CModule m_module;

    LPMAPILOGONEX m_logonEx = nullptr;
    LPMAPIFREEBUFFER m_freeBuffer = nullptr;
    LPMAPIINITIALIZE m_initialize = nullptr;
    LPMAPIUNINITIALIZE m_uninitialize = nullptr;
    void(WINAPI* m_freePadrlist)(LPADRLIST) = nullptr;
    LPMAPIALLOCATEBUFFER m_allocateBuffer = nullptr;
    LPMAPIALLOCATEMORE m_allocateMore = nullptr;
};

// Flags the address books' caller logs on with.
constexpr ULONG kDefaultLogon = 0x8073;  // no mail, default, extended, explicit, new session, UI
constexpr ULONG kNamedLogon = 0x8023;    // no mail, extended, new session, UI
constexpr ULONG kQuietLogon = 0x8022;    // no mail, extended, new session
