// The COM entry points without a class of their own, and each export's
// OLE set up and taken down within the call.
#include <gtest/gtest.h>

#include <ole2.h>
#include <thread>
#include "tests/address/cardbridge/CardBridgeLibrary.h"
#include "tests/support/AddressControlCopy.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// A class nobody registers.
constexpr CLSID kSomeClass = {0x3C2B7E10, 0x51AA, 0x4F0D, {0x8B, 0x12, 0x6E, 0x90, 0x21, 0x4D, 0xC7, 0x05}};

TEST(CardBridgeEntryTest, TheComEntryPointsOfferNoClassRegisterNothingAndLetTheLibraryGo) {
    const CCardBridgeLibrary library;
    ASSERT_TRUE(library.module);
    using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using PlainFn = HRESULT(STDAPICALLTYPE*)();
    const auto getClassObject = AfxGetProc<GetClassObjectFn>(library.module.Get(), "DllGetClassObject");
    const auto canUnloadNow = AfxGetProc<PlainFn>(library.module.Get(), "DllCanUnloadNow");
    const auto registerServer = AfxGetProc<PlainFn>(library.module.Get(), "DllRegisterServer");
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer);

    void* factory = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClassObject(kSomeClass, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(canUnloadNow(), S_OK);
    EXPECT_EQ(registerServer(), S_OK);
}

// Runs the work on a thread of its own and reports how OLE stands there
// afterwards: what initialising it once more returns.
template <class Work>
HRESULT OleStateAfter(DWORD callerApartment, Work work) {
    HRESULT after = E_UNEXPECTED;
    std::thread thread([&] {
        const bool callerOle = callerApartment != 0 && SUCCEEDED(CoInitializeEx(nullptr, callerApartment));
        work();
        after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(after)) CoUninitialize();
        if (callerOle) CoUninitialize();
    });
    thread.join();
    return after;
}

class CardBridgeOleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_library.canCreate && m_library.getAddress);
        ASSERT_TRUE(m_control.Ok()) << BinPath("addressctl.dll");
        WriteFileText(m_book.Path(), "First Name,Last Name\r\nAnn,Lee\r\n");
        m_control.SetBookFile(m_book.Path());
    }

    CCardBridgeLibrary m_library;
    CAddressControlCopy m_control;
    CTempFile m_book{"book.csv"};
};

TEST_F(CardBridgeOleTest, EachExportLeavesAThreadWithoutOleAsItFoundIt) {
    // S_OK: nothing left initialised, so a new apartment of any kind starts.
    EXPECT_EQ(OleStateAfter(0, [this] { EXPECT_EQ(m_library.canCreate(), 1); }), S_OK);
    EXPECT_EQ(OleStateAfter(0, [this] { EXPECT_EQ(m_library.getAddress(nullptr, nullptr), 0); }), S_OK);
    EXPECT_EQ(OleStateAfter(0,
                            [this] {
                                CUiRobot robot(CUiRobot::PressCancel);
                                TmAddressRecord record = FilledRecord('o');
                                EXPECT_EQ(m_library.getAddress(nullptr, &record), 0);
                            }),
              S_OK);
}

TEST_F(CardBridgeOleTest, EachExportLeavesTheCallersOwnOleInPlace) {
    // The caller's single-threaded apartment is still there, so asking for
    // a multithreaded one is refused as a change of mode.
    EXPECT_EQ(OleStateAfter(COINIT_APARTMENTTHREADED, [this] { EXPECT_EQ(m_library.canCreate(), 1); }),
              RPC_E_CHANGED_MODE);
    EXPECT_EQ(OleStateAfter(COINIT_APARTMENTTHREADED,
                            [this] {
                                CUiRobot robot([](HWND dialog, const SeenDialog&) {
                                    ui::PickListItem(dialog, 1001, 0);
                                    ui::Press(dialog, IDOK);
                                });
                                TmAddressRecord record = FilledRecord('o');
                                EXPECT_EQ(m_library.getAddress(nullptr, &record), 1);
                                EXPECT_STREQ(record.Name, "Ann Lee");
                            }),
              RPC_E_CHANGED_MODE);
}

}  // namespace
