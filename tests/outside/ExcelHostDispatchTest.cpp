// The automation layer's variant members, which the spreadsheet host is
// built on: explicit dispatch ids, property get and put, arguments left off
// or passed as missing, objects and failures as results.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <string>
#include "framework/Bstr.h"
#include "framework/CmdTarget.h"
#include "framework/ComPtr.h"
#include "framework/DispatchMap.h"
#include "framework/OleException.h"
#include "framework/OleInit.h"
#include "framework/Variant.h"

namespace {

// A small automation object with one member of each shape: a read-write property, a property
// without a setter, a method with an optional second argument and a method that returns an object.
// The ids are wide apart and not in rising order, so ids counted from a member's place in the map
// would fail the tests.
class CCounter : public CCmdTarget {
public:
    CVariant Level() { return CVariant::FromDouble(m_level); }
    void SetLevel(const CVariant& value) { m_level = value.ToDouble(); }
    CVariant Flag() { return CVariant::FromBool(true); }
    // Step(Amount, optional By): how many arguments came and what they sum to.
    CVariant Step(const CDispArgs& args) {
        // Has(1) is expected to be false both when By is left off and when it is passed as
        // missing, and 10 then stands in for it. Count() still counts a missing argument, so
        // Step(1) gives "1:11" but Step(1, missing) gives "2:11".
        const long by = args.Has(1) ? args[1].ToLong() : 10;
        return CVariant(std::to_string(args.Count()) + ":" + std::to_string(args[0].ToLong() + by));
    }
    CVariant Self(const CDispArgs&) { return CVariant::FromDispatch(GetIDispatch(false)); }

protected:
    const CDispatchMap& GetDispatchMap() const override {
        // Built on the first call and shared by all counters; the entries hold member pointers,
        // not values of one object. Flag has no setter here, which is why a put to it must answer
        // DISP_E_MEMBERNOTFOUND.
        static const CDispatchMap map{
            DispProperty(L"Level", 0x7A, &CCounter::Level, &CCounter::SetLevel),
            DispProperty(L"Flag", 0x22E, &CCounter::Flag),
            DispMember(L"Step", 0x2AA, &CCounter::Step),
            DispMember(L"Self", 6, &CCounter::Self),
        };
        return map;
    }

private:
    double m_level = 0;
};

class ExcelHostDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(m_ole.Result()));
        m_dispatch.Reset((new CCounter)->GetIDispatch(true));
    }

    // Calls the object as an automation client would. The arguments come in reading order; put
    // marks the value with the name DISPID_PROPERTYPUT, and a property put sent without it is the
    // malformed call that one test makes.
    HRESULT Invoke(DISPID id, WORD flags, std::vector<CVariant> args, CVariant* result, bool put = false,
                   EXCEPINFO* exception = nullptr) {
        std::vector<VARIANT> reversed;
        // DISPPARAMS wants the last argument first, so {1, missing} goes out as {missing, 1}. The
        // VARIANTs are plain structure copies that are not cleared here: args still owns what they
        // point to and outlives the call.
        for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(*it->Get());
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), put ? &named : nullptr,
                             static_cast<UINT>(reversed.size()), put ? 1u : 0u};
        EXCEPINFO ignored = {};
        return m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result ? result->Get() : nullptr,
                                  exception ? exception : &ignored, nullptr);
    }

    // Must stay declared before m_dispatch: members are destroyed in reverse order, so the object
    // is released while OLE is still up.
    COleInit m_ole;
    CComPtr<IDispatch> m_dispatch;
};

TEST_F(ExcelHostDispatch, MembersAnswerAtTheirOwnIdsAndByName) {
    // "level" and "STEP" differ from the map's spelling only in case and must resolve to the same
    // ids.
    const struct {
        const wchar_t* name;
        DISPID id;
    } cases[] = {{L"Level", 0x7A}, {L"level", 0x7A}, {L"Flag", 0x22E}, {L"STEP", 0x2AA}, {L"Self", 6}};
    for (const auto& c : cases) {
        DISPID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
        ASSERT_EQ(S_OK, m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(c.id, id);
    }
    CVariant result;
    // No member has the id 1, although Level would if ids were counted from one.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Invoke(1, DISPATCH_METHOD, {}, &result));
}

TEST_F(ExcelHostDispatch, PropertiesAreReadAndWritten) {
    CVariant result;
    ASSERT_EQ(S_OK, Invoke(0x7A, DISPATCH_PROPERTYPUT, {CVariant::FromDouble(2.25)}, nullptr, true));
    ASSERT_EQ(S_OK, Invoke(0x7A, DISPATCH_PROPERTYGET, {}, &result));
    EXPECT_EQ(VT_R8, result.Type());
    EXPECT_DOUBLE_EQ(2.25, result.ToDouble());
    // Callers that can't tell a method from a property send both flags, and Flag must answer as a
    // property.
    ASSERT_EQ(S_OK, Invoke(0x22E, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &result));
    EXPECT_EQ(VT_BOOL, result.Type());
    EXPECT_TRUE(result.ToBool());
    // A read-only property refuses a put; a put needs its named value.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, Invoke(0x22E, DISPATCH_PROPERTYPUT, {CVariant::FromBool(false)}, nullptr, true));
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Invoke(0x7A, DISPATCH_PROPERTYPUT, {CVariant(1L)}, nullptr, false));
}

TEST_F(ExcelHostDispatch, OptionalArgumentsMayBeMissingOrLeftOff) {
    const struct {
        std::vector<CVariant> args;
        const char* expected;
    } cases[] = {
        {{CVariant(1L)}, "1:11"},
        {{CVariant(1L), CVariant::Missing()}, "2:11"},
        {{CVariant(1L), CVariant(std::string("5"))}, "2:6"},
    };
    for (const auto& c : cases) {
        CVariant result;
        ASSERT_EQ(S_OK, Invoke(0x2AA, DISPATCH_METHOD, c.args, &result));
        EXPECT_EQ(c.expected, result.ToString());
    }
}

TEST_F(ExcelHostDispatch, FailuresComeBackAsExceptionsWithADescription) {
    CVariant result;
    // The first case passes the required Amount, but as missing; the second passes a text that has
    // no number in it. Both fail inside Step, so Invoke itself must return DISP_E_EXCEPTION and
    // carry the reason in the EXCEPINFO.
    const struct {
        CVariant arg;
        const char* description;  // null: any text
    } cases[] = {
        {CVariant::Missing(), "A required argument is missing."},
        {CVariant(std::string("not a number")), nullptr},
    };
    for (const auto& c : cases) {
        EXCEPINFO exception = {};
        const HRESULT hr = Invoke(0x2AA, DISPATCH_METHOD, {c.arg}, &result, false, &exception);
        const CBstr description(exception.bstrDescription);
        const CBstr source(exception.bstrSource);
        ASSERT_EQ(DISP_E_EXCEPTION, hr);
        if (c.description)
            EXPECT_EQ(c.description, description.Narrow());
        else
            EXPECT_NE(0u, description.Length());
    }
}

TEST_F(ExcelHostDispatch, ObjectsComeBackAsDispatchInterfaces) {
    CVariant result;
    ASSERT_EQ(S_OK, Invoke(6, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &result));
    ASSERT_EQ(VT_DISPATCH, result.Type());
    // The very pointer the fixture holds, not a second object or a wrapper round it.
    EXPECT_EQ(m_dispatch.Get(), result.ToDispatch());
    EXPECT_TRUE(CVariant::FromDispatch(nullptr).ToDispatch() == nullptr);
    EXPECT_TRUE(CVariant::Missing().IsMissing());
    EXPECT_FALSE(CVariant(1L).IsMissing());
}

}  // namespace
