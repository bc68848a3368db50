/*
 * Sets up the MAPI tests: loads MAPI32.DLL by name, makes sure it isn't Wine's own, and fetches
 * its functions by ordinal or name into the fixture's pointers. Tests then add profiles,
 * initialise and log on, in that order; OpenTestBook does all of it in one call.
 */
#include "tests/outside/mapi/MapiFixture.h"

#include <cstring>

const char kTestBook[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Archer\r\nN:Archer;Ann;;;\r\nTITLE:Buyer\r\nORG:Acme Ltd;Sales\r\n"
    "ADR;TYPE=WORK:;;1 Main Street\\nFloor 2;Springfield;IL;62701;USA\r\n"
    "TEL;TYPE=WORK,VOICE:555-0100\r\nTEL;TYPE=WORK,FAX:555-0101\r\nEMAIL;TYPE=INTERNET:ann@acme.test\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Brown;Bob\r\nFN:Bob Brown\r\nTEL;HOME:555-0200\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Clark\r\nORG:Clark & Sons\r\nEND:VCARD\r\n";

namespace {

// MAKEINTRESOURCEA carries the ordinal in the low word of the name pointer. The result is null
// when the ordinal isn't exported, which SetUp checks for all functions together.
template <typename Fn>
Fn Ordinal(HMODULE module, int ordinal) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

}  // namespace

// Wine marks its own DLLs in the DOS header.
bool IsWineBuiltin(HMODULE module) {
    // The mark begins at 0x40, right after the 64 bytes of the DOS header. Its 16 characters are
    // compared without a terminator.
    return memcmp(reinterpret_cast<const char*>(module) + 0x40, "Wine builtin DLL", 16) == 0;
}

void MapiDll::SetUp() {
    ASSERT_TRUE(m_standIn.Ok()) << m_standIn.Path();
    m_module.Reset(LoadLibraryA("MAPI32.DLL"));
    ASSERT_TRUE(m_module);
    ASSERT_FALSE(IsWineBuiltin(m_module.Get())) << "Wine's own mapi32 was loaded, not the stand-in";
    m_logonEx = Ordinal<LPMAPILOGONEX>(m_module.Get(), 11);
    m_freeBuffer = Ordinal<LPMAPIFREEBUFFER>(m_module.Get(), 17);
    m_initialize = Ordinal<LPMAPIINITIALIZE>(m_module.Get(), 21);
    m_uninitialize = Ordinal<LPMAPIUNINITIALIZE>(m_module.Get(), 23);
    m_freePadrlist = Ordinal<void(WINAPI*)(LPADRLIST)>(m_module.Get(), 139);
    m_allocateBuffer = AfxGetProc<LPMAPIALLOCATEBUFFER>(m_module.Get(), "MAPIAllocateBuffer");
    m_allocateMore = AfxGetProc<LPMAPIALLOCATEMORE>(m_module.Get(), "MAPIAllocateMore");
    ASSERT_TRUE(m_logonEx && m_freeBuffer && m_initialize && m_uninitialize && m_freePadrlist && m_allocateBuffer &&
                m_allocateMore);
}

std::string MapiDll::AddBookProfile(const std::string& name, const std::string& text) {
    // The file is named after the profile, so adding the same name again overwrites its cards.
    const std::string path = m_folder.Folder() + "\\" + name + ".vcf";
    WriteFileText(path, text);
    m_standIn.AddProfile(name, path);
    return path;
}

HRESULT MapiDll::Logon(const char* profile, ULONG flags, CComPtr<IMAPISession>& session) {
    return m_logonEx(0, const_cast<LPSTR>(profile), nullptr, flags, session.Out());
}

void MapiDll::OpenTestBook(CComPtr<IMAPISession>& session, CComPtr<IAddrBook>& book) {
    AddBookProfile("Work", kTestBook);
    // Logon fails until MAPI is initialised, and initialising needs the profiles key, so the
    // profile comes first.
    ASSERT_EQ(m_initialize(nullptr), S_OK);
    ASSERT_EQ(Logon("Work", kQuietLogon, session), S_OK);
    ASSERT_EQ(session->OpenAddressBook(0, nullptr, 0, book.Out()), S_OK);
}
