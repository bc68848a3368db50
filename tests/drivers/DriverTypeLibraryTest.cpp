// The drivers' type libraries: registered with the class by /RegServer,
// read back through the platform, compared with what the running server
// answers and with the dispatch table it answers from; removed again by
// /UnregServer, each driver's apart from the other's.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>
#include "drivers/common/TmAppDriverBase.h"
#include "framework/Bstr.h"
#include "framework/ComPtr.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/drivers/TypeLibraryCheck.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"

namespace {

// The dispatch table both programs' CTmAppDriver answers from, read in this
// process. Its members are never called here.
class CDriverTable final : public CTmAppDriverBase {
public:
    const CDispatchMap& Table() const { return GetDispatchMap(); }

private:
    long CreateTemplate(const std::string&) override { return 0; }
    long EditTemplate(const std::string&) override { return 0; }
    long FillTemplate(const std::string&) override { return 0; }
    long GetApplicationHwnd() override { return 0; }
    long GetTags(const std::string&) override { return 0; }
    long InsertClipArt(const std::string&) override { return 0; }
};

struct DriverLibrary {
    const DriverInfo& driver;
    const char* libraryId;
    const char* interfaceId;
    const char* name;
    const char* description;
};

const DriverLibrary kLibraries[] = {
    {kSheetlink, "{CDFA1032-E3FA-4563-8606-4D41E01164DC}", "{C20954C4-8E13-42CE-86C9-CF287B0D8041}", "sheetlink",
     "Tallmark Excel Driver"},
    {kDoclink, "{AA24EF94-7FD5-46E1-8C22-68550CECCE08}", "{9C8557C0-3513-4810-B53D-A46F51E2343B}", "doclink",
     "Tallmark Word Driver"},
};

bool Registered(const DriverLibrary& library) {
    CComPtr<ITypeLib> loaded;
    return LoadRegTypeLib(GuidFrom(library.libraryId), 1, 0, 0, loaded.Out()) == S_OK;
}

class DriverTypeLibrary : public ::testing::Test {
protected:
    ~DriverTypeLibrary() override {
        WaitUntilNoProcess(kSheetlink.exe, 15000);
        WaitUntilNoProcess(kDoclink.exe, 15000);
    }

    COleInit m_ole;
    CTypeLibraryKeys m_sheetlinkKeys{GuidFrom(kLibraries[0].libraryId), GuidFrom(kLibraries[0].interfaceId)};
    CTypeLibraryKeys m_doclinkKeys{GuidFrom(kLibraries[1].libraryId), GuidFrom(kLibraries[1].interfaceId)};
};

TEST_F(DriverTypeLibrary, RegisteredLibraryDescribesWhatTheServerAnswers) {
    const CDriverTable table;
    for (const DriverLibrary& library : kLibraries) {
        SCOPED_TRACE(library.driver.progId);
        const CRegisteredDriver registered(library.driver);
        ASSERT_TRUE(registered.Ok());

        CComPtr<ITypeLib> loaded;
        ASSERT_EQ(S_OK, LoadRegTypeLib(GuidFrom(library.libraryId), 1, 0, 0, loaded.Out()));
        CBstr name, description;
        ASSERT_EQ(S_OK, loaded->GetDocumentation(-1, name.Out(), description.Out(), nullptr, nullptr));
        EXPECT_EQ(library.name, name.Narrow());
        EXPECT_EQ(library.description, description.Narrow());

        // The class of the driver's fixed CLSID, its default interface the dispatch
        // interface.
        CComPtr<ITypeInfo> coclass;
        ASSERT_EQ(S_OK, loaded->GetTypeInfoOfGuid(GuidFrom(library.driver.clsid), coclass.Out()));
        EXPECT_EQ(TKIND_COCLASS, KindOf(coclass.Get()));
        const CComPtr<ITypeInfo> described = DefaultInterfaceOf(coclass.Get());
        ASSERT_TRUE(described);
        EXPECT_EQ(TKIND_DISPATCH, KindOf(described.Get()));
        EXPECT_EQ(library.interfaceId, GuidText(GuidOf(described.Get())));
        const std::vector<TypeMember> members = MembersOf(described.Get());
        ASSERT_FALSE(members.empty());

        // Where a client finds it: the class names the library, the library
        // the program, the interface the library.
        const std::string clsidKey = std::string("CLSID\\") + library.driver.clsid;
        EXPECT_EQ(library.libraryId, ClassesText(clsidKey + "\\TypeLib"));
        const std::string where = ClassesText(std::string("TypeLib\\") + library.libraryId + "\\1.0\\0\\win32");
        EXPECT_NE(std::string::npos, where.find(library.driver.exe)) << where;
        EXPECT_EQ(library.libraryId, ClassesText(std::string("Interface\\") + library.interfaceId + "\\TypeLib"));

        // A created object hands out the same interface.
        CLSID clsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(AfxWide(library.driver.progId).c_str(), &clsid));
        CComPtr<IDispatch> object;
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, object.OutVoid()));
        UINT count = 0;
        ASSERT_EQ(S_OK, object->GetTypeInfoCount(&count));
        EXPECT_EQ(1u, count);
        CComPtr<ITypeInfo> answered;
        ASSERT_EQ(S_OK, object->GetTypeInfo(0, LOCALE_USER_DEFAULT, answered.Out()));
        EXPECT_EQ(library.interfaceId, GuidText(GuidOf(answered.Get())));
        EXPECT_EQ(TKIND_DISPATCH, KindOf(answered.Get()));
        EXPECT_EQ(members, MembersOf(answered.Get()));

        // The drivers have methods only; each as the server answers it.
        for (const TypeMember& member : members) EXPECT_FALSE(member.variable) << AfxNarrow(member.name);
        ExpectMembersAsServed(object.Get(), table.Table(), members);
    }
}

TEST_F(DriverTypeLibrary, UnregistrationRemovesOneDriversLibraryAndLeavesTheOthers) {
    const CRegisteredDriver sheetlink(kSheetlink);
    const CRegisteredDriver doclink(kDoclink);
    ASSERT_TRUE(sheetlink.Ok());
    ASSERT_TRUE(doclink.Ok());
    ASSERT_TRUE(Registered(kLibraries[0]));
    ASSERT_TRUE(Registered(kLibraries[1]));
    // One by one: what goes is the one driver's, what stays is whole.
    for (size_t gone = 0; gone < 2; ++gone) {
        const DriverLibrary& removed = kLibraries[gone];
        SCOPED_TRACE(removed.driver.progId);
        ASSERT_EQ(0, RunProgram(BinPath(removed.driver.exe), "/UnregServer"));
        EXPECT_FALSE(Registered(removed));
        EXPECT_FALSE(ClassesKeyExists(std::string("TypeLib\\") + removed.libraryId));
        EXPECT_FALSE(ClassesKeyExists(std::string("Interface\\") + removed.interfaceId));
        EXPECT_FALSE(ClassesKeyExists(std::string("CLSID\\") + removed.driver.clsid));
        EXPECT_FALSE(ClassesKeyExists(removed.driver.progId));
        if (gone == 0) {
            const DriverLibrary& kept = kLibraries[1];
            EXPECT_TRUE(Registered(kept));
            EXPECT_EQ(kept.libraryId, ClassesText(std::string("Interface\\") + kept.interfaceId + "\\TypeLib"));
            EXPECT_EQ(kept.libraryId, ClassesText(std::string("CLSID\\") + kept.driver.clsid + "\\TypeLib"));
        }
        // Unregistering what is not registered is no failure.
        EXPECT_EQ(0, RunProgram(BinPath(removed.driver.exe), "/UnregServer"));
    }
}

}  // namespace
