// The framework's automation layer in-process: a dispatch table served
// through IDispatch and called back through the dispatch driver.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <string>
#include "framework/Bstr.h"
#include "framework/CmdTarget.h"
#include "framework/CommandLineInfo.h"
#include "framework/OleDispatchDriver.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "framework/Variant.h"

namespace {

// Kept by the constructor and destructor of CSample, so a test can see that the object was deleted
// without touching its memory.
int liveSamples = 0;

// The object being automated. Its members cover a number in and out, a string in, a string out, a
// failure, and a call without arguments that changes state.
class CSample : public CCmdTarget {
public:
    CSample() { ++liveSamples; }
    ~CSample() override { --liveSamples; }

    long Twice(long value) { return 2 * value; }
    long Length(const std::string& text) { return static_cast<long>(text.size()); }
    std::string Greet(const std::string& name) { return "Hello " + name; }
    // The text and E_FAIL must reach the caller as the description and scode of an EXCEPINFO,
    // because a C++ exception may not cross the IDispatch boundary.
    long Fail(long) { throw COleDispatchException("The sample failed", 0, E_FAIL); }
    long Count() { return ++m_count; }

protected:
    // The dispatch ids are positions in this table, counted from 1: Twice is 1 and Count is 5. The
    // tests pass these numbers directly, so a new member belongs at the end. The map is static,
    // built on the first call and shared by every sample, which keeps the returned reference
    // valid.
    const CDispatchMap& GetDispatchMap() const override {
        static const CDispatchMap map{
            DispMethod(L"Twice", &CSample::Twice),
            DispMethod(L"Length", &CSample::Length),
            DispMethod(L"Greet", &CSample::Greet),
            DispMethod(L"Fail", &CSample::Fail),
            DispMethod(L"Count", &CSample::Count),
        };
        return map;
    }

private:
    long m_count = 0;
};

class Automation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        // The pointer in m_dispatch carries the object's one reference and its release deletes the
        // sample. Nothing deletes m_sample by hand, and it dangles after that release.
        m_sample = new CSample;
        m_dispatch.Reset(m_sample->GetIDispatch(true));
    }

    // Passes positional arguments only, with no named ones. Callers not interested in the
    // exception or the argument index get local variables, so Invoke receives real addresses for
    // both; a null result is handed on as it is.
    HRESULT Call(DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result, EXCEPINFO* exception = nullptr,
                 UINT* argError = nullptr) {
        DISPPARAMS params = {args, nullptr, count, 0};
        EXCEPINFO ignored = {};
        UINT ignoredArg = 0;
        return m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                  exception ? exception : &ignored, argError ? argError : &ignoredArg);
    }

    // Declared first and therefore destroyed last, so the dispatch pointer lets go of its object
    // while m_ole still exists.
    COleInit m_ole;
    CSample* m_sample = nullptr;
    CComPtr<IDispatch> m_dispatch;
};

TEST_F(Automation, NamesAnswerWithoutRegardToCaseInTableOrder) {
    const struct {
        const wchar_t* name;
        DISPID id;
    } cases[] = {{L"Twice", 1}, {L"twice", 1}, {L"LENGTH", 2}, {L"gReEt", 3}, {L"fail", 4}};
    for (const auto& c : cases) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
        DISPID id = 0;
        EXPECT_EQ(S_OK, m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(c.id, id);
    }
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"Thrice")};
    // Starts at 0, so DISPID_UNKNOWN afterwards shows that the failed lookup wrote to it.
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, m_dispatch->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id));
    EXPECT_EQ(DISPID_UNKNOWN, id);
}

TEST_F(Automation, ArgumentsAreCoercedAsScriptsPassThem) {
    // A literal as a 16-bit integer, a variable by reference to a variant
    // holding a string, a reference to a 16-bit integer. Clearing a
    // reference leaves what it refers to alone.
    CVariant literal(short(21));
    CVariant inner(std::string("50"));
    // References are declared after what they point to and so are destroyed before it. Type and
    // pointer are set together, since the type says which union member is read.
    CVariant byVariant;
    byVariant.Get()->vt = VT_BYREF | VT_VARIANT;
    byVariant.Get()->pvarVal = inner.Get();
    short number = 7;
    CVariant byShort;
    byShort.Get()->vt = VT_BYREF | VT_I2;
    byShort.Get()->piVal = &number;

    // Twice doubles each value after conversion: 21 gives 42, the string "50" behind two steps of
    // reference gives 100, and 7 gives 14.
    const struct {
        CVariant* arg;
        long expected;
    } cases[] = {{&literal, 42}, {&byVariant, 100}, {&byShort, 14}};
    for (const auto& c : cases) {
        CVariant result;
        // Both flags at once, as a script sends when its syntax does not tell a method call from a
        // property read.
        ASSERT_EQ(S_OK, Call(1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, c.arg->Get(), 1, result.Get()));
        EXPECT_EQ(VT_I4, result.Type());
        EXPECT_EQ(c.expected, result.Get()->lVal);
    }
}

TEST_F(Automation, StringsGoInAndComeBackAsAutomationStrings) {
    CVariant number(12345L);  // turned into the string "12345"
    CVariant length;
    // Length takes a string, so the number becomes "12345" first and the answer is its 5
    // characters.
    ASSERT_EQ(S_OK, Call(2, DISPATCH_METHOD, number.Get(), 1, length.Get()));
    EXPECT_EQ(5, length.Get()->lVal);

    CVariant name(std::string("Ada"));
    CVariant greeting;
    ASSERT_EQ(S_OK, Call(3, DISPATCH_METHOD, name.Get(), 1, greeting.Get()));
    ASSERT_EQ(VT_BSTR, greeting.Type());
    EXPECT_STREQ(L"Hello Ada", greeting.Get()->bstrVal);
}

TEST_F(Automation, BadCallsAreRefused) {
    CVariant text(std::string("not a number"));
    CVariant result;
    // Set to 99 so that a 0 can only have come from Invoke, which reports the index of the
    // argument it could not convert.
    UINT argError = 99;
    EXPECT_EQ(DISP_E_TYPEMISMATCH, Call(1, DISPATCH_METHOD, text.Get(), 1, result.Get(), nullptr, &argError));
    EXPECT_EQ(0u, argError);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(1, DISPATCH_METHOD, nullptr, 0, result.Get()));
    // Valid ids run from 1 to 5, so 6 and 0 miss just past either end. The put below names an
    // existing member but is refused, since that member is a method.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(6, DISPATCH_METHOD, nullptr, 0, result.Get()));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(0, DISPATCH_METHOD, nullptr, 0, result.Get()));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Call(1, DISPATCH_PROPERTYPUT, text.Get(), 1, nullptr));
}

TEST_F(Automation, AFailingMemberRaisesAnAutomationException) {
    CVariant arg(1L);
    CVariant result;
    EXCEPINFO exception = {};
    const HRESULT hr = Call(4, DISPATCH_METHOD, arg.Get(), 1, result.Get(), &exception);
    // The caller of Invoke owns the strings in an EXCEPINFO. They go to CBstr objects before the
    // ASSERT, which leaves the function at once when it fails.
    const CBstr description(exception.bstrDescription);
    const CBstr source(exception.bstrSource);
    ASSERT_EQ(DISP_E_EXCEPTION, hr);
    EXPECT_STREQ(L"The sample failed", description.Get());
    EXPECT_EQ(E_FAIL, exception.scode);
}

TEST_F(Automation, DispatchDriverCallsByIdAndRaisesWhatTheServerRaised) {
    COleDispatchDriver driver(m_dispatch.Copy());
    EXPECT_EQ(30, driver.InvokeHelper(1, DISPATCH_METHOD, {CVariant(15L)}).ToLong());
    EXPECT_EQ("Hello Bo", driver.InvokeHelper(3, DISPATCH_METHOD, {CVariant(std::string("Bo"))}).ToString());
    // Two kinds of failure arrive as different exceptions. What the member itself threw comes back
    // as a COleDispatchException with its text, while a call refused before reaching the member
    // comes back as a COleException with the HRESULT in m_sc.
    try {
        driver.InvokeHelper(4, DISPATCH_METHOD, {CVariant(1L)});
        ADD_FAILURE() << "no exception";
    } catch (const COleDispatchException& e) {
        EXPECT_EQ("The sample failed", e.m_strDescription);
    }
    try {
        driver.InvokeHelper(1, DISPATCH_METHOD, {});
        ADD_FAILURE() << "no exception";
    } catch (const COleException& e) {
        EXPECT_EQ(DISP_E_BADPARAMCOUNT, e.m_sc);
    }
}

TEST_F(Automation, DispatchDriverGetsAndPutsProperties) {
    COleDispatchDriver driver(m_dispatch.Copy());
    // Id 5 is Count, and reading it as a property runs the method, so each read moves the counter
    // on.
    EXPECT_EQ(1, driver.GetProperty(5).ToLong());
    EXPECT_EQ(2, driver.GetProperty(5).ToLong());
    // The members are methods: a put reaches the server and is refused.
    try {
        driver.SetProperty(5, CVariant(9L));
        ADD_FAILURE() << "no exception";
    } catch (const COleException& e) {
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, e.m_sc);
    }
    // Gives 3 and not 4, which shows that the refused put never ran the member.
    EXPECT_EQ(3, driver.InvokeHelper(5, DISPATCH_METHOD).ToLong());
}

// Detach empties the smart pointer before Release is called. Otherwise the fixture would release
// the object a second time after it had been deleted.
TEST_F(Automation, TheLastReleaseDeletesTheObject) {
    ASSERT_EQ(1, liveSamples);
    // The one reference, let go by hand.
    m_dispatch.Detach()->Release();
    EXPECT_EQ(0, liveSamples);
}

TEST(DispatchDriver, CreatingAnUnknownProgIdRaisesAnOleException) {
    // This test has no fixture, so it sets up OLE itself. Without that, creation could fail for
    // lack of initialization and the unknown name would prove nothing.
    COleInit ole;
    COleDispatchDriver driver;
    EXPECT_THROW(driver.CreateDispatch("Nobody.Here.Class"), COleException);
    // A failed creation leaves the driver without a pointer.
    EXPECT_EQ(nullptr, driver.GetDispatch());
}

// FileNew is what remains when no switch picks a command. "/Register" is not a known switch and
// leaves it so, unlike "/REGSERVER", while "-Unregister" and "/unregserver" mean the same. A file
// name does not stop the parsing: the "/Embedding" after it still counts.
TEST(CommandLine, StandardSwitchesInAnyCaseAfterSlashOrDash) {
    const struct {
        const char* arguments;
        bool embedded;
        bool automated;
        CCommandLineInfo::ShellCommand command;
    } cases[] = {
        {"", false, false, CCommandLineInfo::FileNew},
        {"-Embedding", true, false, CCommandLineInfo::FileNew},
        {"/automation", false, true, CCommandLineInfo::FileNew},
        {"/REGSERVER", false, false, CCommandLineInfo::AppRegister},
        {"-Unregister", false, false, CCommandLineInfo::AppUnregister},
        {"/unregserver", false, false, CCommandLineInfo::AppUnregister},
        {"/Register", false, false, CCommandLineInfo::FileNew},
        {"  somefile.doc  /Embedding", true, false, CCommandLineInfo::FileNew},
    };
    for (const auto& c : cases) {
        // A new object for each row, so flags set by one row cannot carry over into the next.
        CCommandLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(c.embedded, info.m_bRunEmbedded) << c.arguments;
        EXPECT_EQ(c.automated, info.m_bRunAutomated) << c.arguments;
        EXPECT_EQ(c.command, info.m_nShellCommand) << c.arguments;
    }
}

// The program name is cut off together with the blanks after it. Inside quotes a blank does not
// end the name, so "Program Files" stays whole, and a line with nothing but the name gives an
// empty string.
TEST(CommandLine, ArgumentsFollowTheProgramName) {
    EXPECT_EQ("/Register", AfxProgramArguments("\"C:\\Program Files\\doclink.exe\"   /Register"));
    EXPECT_EQ("-Embedding", AfxProgramArguments("doclink.exe -Embedding"));
    EXPECT_EQ("", AfxProgramArguments("doclink.exe"));
}

}  // namespace
