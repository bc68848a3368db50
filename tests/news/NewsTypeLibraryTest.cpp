// newsview's type library: registered with the class by /RegServer, read
// back through the platform, removed by /Unregister.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>
#include <string>
#include <tuple>
#include <vector>
#include "framework/Bstr.h"
#include "framework/ComPtr.h"
#include "framework/OleInit.h"
#include "news/NewsIds.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/drivers/TypeLibraryCheck.h"
#include "framework/Text.h"
#include "tests/news/NewsTestSupport.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace {

// Name, id and kind of each function, in the interface's order.
std::vector<std::tuple<std::wstring, MEMBERID, INVOKEKIND>> Functions(ITypeInfo* info) {
    std::vector<std::tuple<std::wstring, MEMBERID, INVOKEKIND>> functions;
    // Keeps the order MembersOf gives, so comparing the result with kBrowserMembers checks the
    // order of the members as well as their contents.
    for (const TypeMember& member : MembersOf(info)) functions.emplace_back(member.name, member.id, member.kind);
    return functions;
}

// TargetUrl stands twice under one id: reading and writing a property are separate functions, told
// apart only by their INVOKEKIND.
const std::vector<std::tuple<std::wstring, MEMBERID, INVOKEKIND>> kBrowserMembers = {
    {L"TargetUrl", 0x4003001C, INVOKE_PROPERTYGET},
    {L"TargetUrl", 0x4003001C, INVOKE_PROPERTYPUT},
    {L"BrowseTargetUrl", 0x60030024, INVOKE_FUNC},
};

// The tests run the registration themselves, so the fixture only saves the keys beforehand.
// Members go in reverse order: the keys are put back first, then OLE is closed.
class NewsTypeLibrary : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so newsview gets up to 15 seconds to end before its
    // keys are put back.
    ~NewsTypeLibrary() override { WaitUntilNoProcess(kNewsview, 15000); }

    COleInit m_ole;
    CNewsviewKeys m_keys;
};

TEST_F(NewsTypeLibrary, RegisteredWithTheClassAndReadBackWithItsMembersAndIds) {
    ASSERT_EQ(0, RunProgram(BinPath(kNewsview), "/RegServer"));
    CComPtr<ITypeLib> library;
    // Finds the library through the registry by id, version 1.0 and neutral language, so it
    // succeeds only when the registration can be used, not merely when the program returned 0.
    ASSERT_EQ(S_OK, LoadRegTypeLib(kNewsviewLibraryId, 1, 0, 0, library.Out()));
    CBstr name, description;
    // Index -1 asks for the name and description of the library itself rather than of one of its
    // types.
    ASSERT_EQ(S_OK, library->GetDocumentation(-1, name.Out(), description.Out(), nullptr, nullptr));
    EXPECT_EQ("newsview", name.Narrow());
    EXPECT_EQ("Tallmark Custom Web Browser", description.Narrow());

    CComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(kBrowserInterfaceIid, dispatch.Out()));
    EXPECT_EQ(TKIND_DISPATCH, KindOf(dispatch.Get()));
    EXPECT_EQ(L"_Browser", NameOf(dispatch.Get(), MEMBERID_NIL));
    EXPECT_EQ(kBrowserMembers, Functions(dispatch.Get()));
    // The names lead to the ids, in any case.
    for (const auto& [text, id] : {std::pair<const wchar_t*, MEMBERID>{L"TargetUrl", 0x4003001C},
                                   {L"browsetargeturl", 0x60030024}}) {
        // Starts at 0, which is neither expected id, so a lookup that leaves it alone cannot pass
        // the comparison below.
        MEMBERID found = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(text)};
        EXPECT_EQ(S_OK, dispatch->GetIDsOfNames(names, 1, &found)) << AfxNarrow(text);
        EXPECT_EQ(id, found) << AfxNarrow(text);
    }

    CComPtr<ITypeInfo> coclass;
    ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(kBrowserClsid, coclass.Out()));
    EXPECT_EQ(TKIND_COCLASS, KindOf(coclass.Get()));
    EXPECT_EQ(L"Browser", NameOf(coclass.Get(), MEMBERID_NIL));
    HREFTYPE reference = 0;
    // Index 0 is the first interface the class lists. The reference has a meaning only within the
    // type info that gave it, so it is resolved through coclass too.
    ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(0, &reference));
    CComPtr<ITypeInfo> implemented;
    ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(reference, implemented.Out()));
    EXPECT_EQ(L"_Browser", NameOf(implemented.Get(), MEMBERID_NIL));
    INT flags = 0;
    ASSERT_EQ(S_OK, coclass->GetImplTypeFlags(0, &flags));
    EXPECT_TRUE(flags & IMPLTYPEFLAG_FDEFAULT);

    // The class names its library; the library is the program's own.
    EXPECT_EQ("{D196F761-C8D7-11D0-9170-00006E2E58FA}", ClassesText(std::string(kBrowserClassKey) + "\\TypeLib"));
    // The path below the library's key is version, language and platform: 1.0, 0 (neutral), win32.
    // The value is a file path that depends on the build folder, hence the search for the
    // program's name only.
    const std::string where = ClassesText(std::string(kLibraryKey) + "\\1.0\\0\\win32");
    EXPECT_NE(std::string::npos, where.find("newsview.exe")) << where;
    EXPECT_TRUE(ClassesKeyExists(kInterfaceKey));
    EXPECT_EQ("newsview.Browser", ClassesText(std::string(kBrowserClassKey) + "\\ProgID"));
}

TEST_F(NewsTypeLibrary, UnregistrationRemovesTheLibraryWithTheClass) {
    ASSERT_EQ(0, RunProgram(BinPath(kNewsview), "/RegServer"));
    // Shows that the key exists after registration; without this, the checks for absence below
    // could pass on a key that was never written.
    ASSERT_TRUE(ClassesKeyExists(kLibraryKey));
    for (const char* unregister : {"/Unregister", "-UnregServer"}) {
        SCOPED_TRACE(unregister);
        // Each pass registers anew, because the pass before it removed everything.
        ASSERT_EQ(0, RunProgram(BinPath(kNewsview), "/RegServer"));
        ASSERT_EQ(0, RunProgram(BinPath(kNewsview), unregister));
        CComPtr<ITypeLib> library;
        EXPECT_NE(S_OK, LoadRegTypeLib(kNewsviewLibraryId, 1, 0, 0, library.Out()));
        EXPECT_FALSE(ClassesKeyExists(std::string(kLibraryKey) + "\\1.0"));
        EXPECT_FALSE(ClassesKeyExists(kInterfaceKey));
        EXPECT_FALSE(ClassesKeyExists(kBrowserClassKey));
        EXPECT_FALSE(ClassesKeyExists("newsview.Browser"));
    }
    // Unregistering what is not registered is no failure.
    EXPECT_EQ(0, RunProgram(BinPath(kNewsview), "/Unregister"));
}

}  // namespace
