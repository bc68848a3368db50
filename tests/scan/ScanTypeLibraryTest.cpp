// imagegrab's type library: registered with the class by /RegServer, read
// back through the platform, compared with what the running server answers
// and with its dispatch table; listed by listmembers; removed by
// /UnregServer.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>
#include "framework/Bstr.h"
#include "framework/ComPtr.h"
#include "framework/OleDispatchDriver.h"
#include "framework/OleInit.h"
#include "framework/Text.h"
#include "scan/ScanDlgServer.h"
#include "tests/drivers/DriverTestSupport.h"
#include "tests/drivers/TypeLibraryCheck.h"
#include "tests/scan/ScanTestSupport.h"
#include "tests/support/Process.h"

namespace {

constexpr char kLibraryId[] = "{BB796286-07AC-4664-BCEA-02BAD891255F}";
constexpr char kInterfaceId[] = "{DD8427F0-EC72-4F91-BC96-0F1DB5C7BD11}";

// The dispatch table the server answers from, read in this process.
class CScanTable final : public CScanDlgServer {
public:
    const CDispatchMap& Table() const { return GetDispatchMap(); }
};

bool Registered() {
    CComPtr<ITypeLib> loaded;
    return LoadRegTypeLib(GuidFrom(kLibraryId), 1, 0, 0, loaded.Out()) == S_OK;
}

class ScanTypeLibrary : public ::testing::Test {
protected:
    ~ScanTypeLibrary() override { WaitUntilNoProcess(kImagegrab.exe, 15000); }

    COleInit m_ole;
    CTypeLibraryKeys m_keys{GuidFrom(kLibraryId), GuidFrom(kInterfaceId)};
};

TEST_F(ScanTypeLibrary, RegisteredLibraryDescribesWhatTheServerAnswers) {
    const CRegisteredDriver registered(kImagegrab);
    ASSERT_TRUE(registered.Ok());
    CComPtr<ITypeLib> loaded;
    ASSERT_EQ(S_OK, LoadRegTypeLib(GuidFrom(kLibraryId), 1, 0, 0, loaded.Out()));
    CBstr name, description;
    ASSERT_EQ(S_OK, loaded->GetDocumentation(-1, name.Out(), description.Out(), nullptr, nullptr));
    EXPECT_EQ("imagegrab", name.Narrow());
    EXPECT_EQ("Tallmark Scan Utility", description.Narrow());

    CComPtr<ITypeInfo> coclass;
    ASSERT_EQ(S_OK, loaded->GetTypeInfoOfGuid(GuidFrom(kImagegrab.clsid), coclass.Out()));
    EXPECT_EQ(TKIND_COCLASS, KindOf(coclass.Get()));
    const CComPtr<ITypeInfo> described = DefaultInterfaceOf(coclass.Get());
    ASSERT_TRUE(described);
    EXPECT_EQ(TKIND_DISPATCH, KindOf(described.Get()));
    EXPECT_EQ(kInterfaceId, GuidText(GuidOf(described.Get())));
    const std::vector<TypeMember> members = MembersOf(described.Get());
    ASSERT_FALSE(members.empty());

    const std::string clsidKey = std::string("CLSID\\") + kImagegrab.clsid;
    EXPECT_EQ(kLibraryId, ClassesText(clsidKey + "\\TypeLib"));
    const std::string where = ClassesText(std::string("TypeLib\\") + kLibraryId + "\\1.0\\0\\win32");
    EXPECT_NE(std::string::npos, where.find(kImagegrab.exe)) << where;
    EXPECT_EQ(kLibraryId, ClassesText(std::string("Interface\\") + kInterfaceId + "\\TypeLib"));

    COleDispatchDriver scan;
    scan.CreateDispatch(kImagegrab.progId);
    IDispatch* object = scan.GetDispatch();
    UINT count = 0;
    ASSERT_EQ(S_OK, object->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    CComPtr<ITypeInfo> answered;
    ASSERT_EQ(S_OK, object->GetTypeInfo(0, LOCALE_USER_DEFAULT, answered.Out()));
    EXPECT_EQ(kInterfaceId, GuidText(GuidOf(answered.Get())));
    EXPECT_EQ(members, MembersOf(answered.Get()));

    const CScanTable table;
    ExpectMembersAsServed(object, table.Table(), members);
}

TEST_F(ScanTypeLibrary, UnregistrationRemovesTheLibraryWithTheClass) {
    const CRegisteredDriver registered(kImagegrab);
    ASSERT_TRUE(registered.Ok());
    ASSERT_TRUE(Registered());
    ASSERT_EQ(0, RunProgram(BinPath(kImagegrab.exe), "/UnregServer"));
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(ClassesKeyExists(std::string("TypeLib\\") + kLibraryId));
    EXPECT_FALSE(ClassesKeyExists(std::string("Interface\\") + kInterfaceId));
    EXPECT_FALSE(ClassesKeyExists(std::string("CLSID\\") + kImagegrab.clsid));
    EXPECT_FALSE(ClassesKeyExists(kImagegrab.progId));
    EXPECT_EQ(0, RunProgram(BinPath(kImagegrab.exe), "/UnregServer"));
}

TEST_F(ScanTypeLibrary, ListMembersShowsThePropertiesAndTheMethod) {
    const CRegisteredDriver registered(kImagegrab);
    ASSERT_TRUE(registered.Ok());
    std::string output;
    ASSERT_EQ(0, RunProgramOutput(ToolPath("listmembers.exe"), kImagegrab.progId, output)) << output;
    const std::vector<std::string> expected = {
        std::string("dispinterface IScanDlgServer ") + kInterfaceId,
        "[id(1)] VARIANT_BOOL PermanentFile",
        "[id(2)] BSTR BmpFileName",
        "[id(3)] long DoModal([in] long parentWindow)",
    };
    EXPECT_EQ(expected, OutputLines(output));
}

}  // namespace
