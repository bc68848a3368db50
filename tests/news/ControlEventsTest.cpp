// The framework's sink for a hosted control's events, against a source of
// events written here: advised on the connection point of the interface
// asked for, events handed on by id with their arguments, unadvised before
// the source goes.
#include <gtest/gtest.h>
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <map>
#include <stdexcept>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/ControlEvents.h"
#include "framework/OleInit.h"

namespace {

// {5C1B1E01-2F6A-4B7C-9D3E-7A1F00E0C001}
const IID kEventsIid = {0x5C1B1E01, 0x2F6A, 0x4B7C, {0x9D, 0x3E, 0x7A, 0x1F, 0x00, 0xE0, 0xC0, 0x01}};
// {5C1B1E01-2F6A-4B7C-9D3E-7A1F00E0C002}
const IID kOtherIid = {0x5C1B1E01, 0x2F6A, 0x4B7C, {0x9D, 0x3E, 0x7A, 0x1F, 0x00, 0xE0, 0xC0, 0x02}};

// A control's event side: one connection point for kEventsIid, sinks
// asked for that interface as real sources do. Unadvised sinks are kept,
// so that a test can fire at one the way a late control would.
class CEventSource final : public IConnectionPointContainer, public IConnectionPoint {
public:
    // With hasContainer false the object stays alive and Source() still gives a pointer, but
    // QueryInterface refuses IID_IConnectionPointContainer. That is how a test gets a control
    // without connection points.
    explicit CEventSource(bool hasContainer = true) : m_hasContainer(hasContainer) {}

    size_t Connections() const { return m_sinks.size(); }
    IUnknown* Source() { return static_cast<IConnectionPointContainer*>(this); }

    // Fires at every connected sink (and at the kept ones too when asked).
    void Fire(DISPID id, std::vector<VARIANT> lastFirst, bool keptToo = false) {
        DISPPARAMS params = {lastFirst.data(), nullptr, static_cast<UINT>(lastFirst.size()), 0};
        // The targets are collected before the first call, because a handler may unadvise from
        // inside Invoke and Unadvise changes both m_sinks and m_kept. Looping over those directly
        // would leave the loop on an erased element. The raw pointers stay good, since Unadvise
        // moves the reference into m_kept instead of dropping it.
        std::vector<IDispatch*> targets;
        for (auto& [cookie, sink] : m_sinks) targets.push_back(sink.Get());
        if (keptToo)
            for (auto& sink : m_kept) targets.push_back(sink.Get());
        for (IDispatch* sink : targets) {
            EXPECT_EQ(S_OK, sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr));
        }
    }

    // Both bases derive from IUnknown, so the cast has to name one. IID_IUnknown is answered
    // through the container base, the same pointer as Source(), even when the container interface
    // itself is refused.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || (m_hasContainer && IsEqualIID(iid, IID_IConnectionPointContainer))) {
            *object = static_cast<IConnectionPointContainer*>(this);
        } else if (IsEqualIID(iid, IID_IConnectionPoint)) {
            *object = static_cast<IConnectionPoint*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // Lives on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    // The counts are constants, so no Release destroys the object, and the source must outlive
    // whatever is advised on it. The tests declare the source before the CControlEvents, which C++
    // then destroys first.
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        *point = nullptr;
        // The out pointer is already null here, so a caller that ignores the result does not pick
        // up a stale one.
        if (!IsEqualIID(iid, kEventsIid)) return CONNECT_E_NOCONNECTION;
        *point = this;
        return S_OK;
    }

    STDMETHODIMP GetConnectionInterface(IID* iid) override {
        *iid = kEventsIid;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override {
        *container = this;
        return S_OK;
    }
    // The sink has to answer for kEventsIid itself; one that knew only IID_IDispatch would be
    // turned away with CONNECT_E_CANNOTCONNECT and no cookie. Cookies count up from 1, so two
    // connections of one source are told apart.
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        CComPtr<IDispatch> events;
        if (FAILED(sink->QueryInterface(kEventsIid, events.OutVoid()))) return CONNECT_E_CANNOTCONNECT;
        *cookie = ++m_lastCookie;
        m_sinks[*cookie] = std::move(events);
        return S_OK;
    }
    // The entry leaves m_sinks, so Connections() drops by one, while its reference lives on in
    // m_kept. The same cookie given a second time finds nothing and returns
    // CONNECT_E_NOCONNECTION.
    STDMETHODIMP Unadvise(DWORD cookie) override {
        auto found = m_sinks.find(cookie);
        if (found == m_sinks.end()) return CONNECT_E_NOCONNECTION;
        m_kept.push_back(std::move(found->second));
        m_sinks.erase(found);
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    bool m_hasContainer;
    DWORD m_lastCookie = 0;
    std::map<DWORD, CComPtr<IDispatch>> m_sinks;
    std::vector<CComPtr<IDispatch>> m_kept;
};

// A VT_I4 holds nothing to free, so callers pass these by value and never clear them.
VARIANT Long(long value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

struct Heard {
    DISPID id;
    std::vector<long> args;  // in the event's own order
};

class ControlEvents : public ::testing::Test {
protected:
    // The handler captures the fixture, so the CControlEvents holding it must not outlive the
    // test. In these tests it is a local of the test body.
    CControlEvents::Handler Recorder() {
        return [this](DISPID id, DISPPARAMS& params) {
            Heard heard{id, {}};
            // COM passes the last argument first, so the loop runs from the end: for {100, 30} it
            // takes index 1, then 0, and stores 30, 100. The test before the decrement keeps the
            // unsigned index from wrapping, and with cArgs 0 the body never runs. Only lVal is
            // read, so events must be built with Long.
            for (UINT i = params.cArgs; i-- > 0;) heard.args.push_back(params.rgvarg[i].lVal);
            m_heard.push_back(heard);
        };
    }

    COleInit m_ole;
    std::vector<Heard> m_heard;
};

TEST_F(ControlEvents, EventsReachTheHandlerByIdWithTheirArgumentsInOrder) {
    CEventSource source;
    CControlEvents events;
    ASSERT_TRUE(events.Advise(source.Source(), kEventsIid, Recorder()));
    EXPECT_TRUE(events.IsAdvised());
    EXPECT_EQ(1u, source.Connections());
    // Progress 30 of 100: DISPPARAMS holds the maximum first.
    source.Fire(108, {Long(100), Long(30)});
    source.Fire(106, {});
    // The lines below index m_heard, so a wrong count has to stop the test here.
    ASSERT_EQ(2u, m_heard.size());
    EXPECT_EQ(108, m_heard[0].id);
    EXPECT_EQ((std::vector<long>{30, 100}), m_heard[0].args);
    EXPECT_EQ(106, m_heard[1].id);
    EXPECT_TRUE(m_heard[1].args.empty());
}

TEST_F(ControlEvents, NoConnectionForAnotherInterfaceOrWithoutConnectionPoints) {
    CEventSource source;
    CControlEvents events;
    // The source has a container but no connection point for kOtherIid, so this attempt ends in
    // FindConnectionPoint.
    EXPECT_FALSE(events.Advise(source.Source(), kOtherIid, Recorder()));
    EXPECT_FALSE(events.IsAdvised());
    // This one has no container to ask, so it fails a step earlier, and the null source after it
    // must give false as well.
    CEventSource plain(false);
    EXPECT_FALSE(events.Advise(plain.Source(), kEventsIid, Recorder()));
    EXPECT_FALSE(events.Advise(nullptr, kEventsIid, Recorder()));
    EXPECT_FALSE(events.IsAdvised());
    EXPECT_EQ(0u, source.Connections());
}

TEST_F(ControlEvents, UnadvisedTheHandlerHearsNothingMoreEvenFromASourceThatKeptTheSink) {
    CEventSource source;
    CControlEvents events;
    ASSERT_TRUE(events.Advise(source.Source(), kEventsIid, Recorder()));
    events.Unadvise();
    EXPECT_FALSE(events.IsAdvised());
    EXPECT_EQ(0u, source.Connections());
    // The source no longer lists the sink, so only keptToo reaches it. Fire also expects S_OK, so
    // a sink cut off from its handler must still answer with success.
    source.Fire(101, {}, true);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(ControlEvents, TheSinkGoesWithItsOwnerAndAdvisingAgainReplacesTheConnection) {
    CEventSource source;
    {
        CControlEvents events;
        ASSERT_TRUE(events.Advise(source.Source(), kEventsIid, Recorder()));
        // The second Advise has to end the first connection, or the source would count two and
        // each event would be heard twice.
        ASSERT_TRUE(events.Advise(source.Source(), kEventsIid, Recorder()));
        EXPECT_EQ(1u, source.Connections());
    }
    EXPECT_EQ(0u, source.Connections());
    // Both sinks, the replaced one and the last one, are now in m_kept and get this event after
    // their owner is gone. Neither may reach the handler.
    source.Fire(104, {}, true);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(ControlEvents, AHandlerMayUnadviseOrFailWithoutTheSourceSeeingIt) {
    CEventSource source;
    CControlEvents events;
    int calls = 0;
    ASSERT_TRUE(events.Advise(source.Source(), kEventsIid, [&](DISPID id, DISPPARAMS&) {
        // The count goes up before the throw, so the failing call is counted too: id 1 makes it 1,
        // id 2 makes it 2, and id 3 must not arrive.
        ++calls;
        if (id == 1) throw std::runtime_error("the handler failed");
        // This runs inside the sink's own Invoke, while Fire is still working through its targets.
        events.Unadvise();
    }));
    // Fire checks that each call still returns S_OK.
    source.Fire(1, {});
    source.Fire(2, {});
    EXPECT_FALSE(events.IsAdvised());
    // Without keptToo nothing would be fired at all, and the count below would hold for the wrong
    // reason.
    source.Fire(3, {}, true);
    EXPECT_EQ(2, calls);
}

}  // namespace
