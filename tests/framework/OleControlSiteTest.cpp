/*
 * Checks the site object that a hosted control talks to, without any control: the tests call its
 * COM interfaces directly. Each test gets a fresh site over a hidden parent window, asks it for
 * interfaces, its window or the in-place context, and compares the answers with that parent and
 * rectangle. The last two tests cover the end of its life, where detaching from the window and
 * releasing the object are separate steps.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>
#include "framework/ComPtr.h"
#include "framework/Handle.h"
#include "framework/OleControlSite.h"

namespace {

// What GetWindowContext hands a control.
struct WindowContext {
    // Starts as a failure, so a context that was never filled cannot pass for a good one.
    HRESULT result = E_FAIL;
    CComPtr<IOleInPlaceFrame> frame;
    CComPtr<IOleInPlaceUIWindow> document;
    RECT position = {}, clip = {};
    OLEINPLACEFRAMEINFO info = {};
};

WindowContext AskWindowContext(COleControlSite& site) {
    WindowContext context;
    // The caller states the structure's size before the call, as OLE requires of a control.
    context.info.cb = sizeof context.info;
    context.result = site.GetWindowContext(context.frame.Out(), context.document.Out(), &context.position,
                                           &context.clip, &context.info);
    return context;
}

// What a control sees of the site, asked the way a control asks.
class OleControlSiteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent); }

    // Must stay declared before the site, which takes this window's handle when it is built.
    // Members are destroyed in reverse, so the site is released before the window goes.
    CWindowHandle m_parent{CreateWindowExA(0, "STATIC", "Container", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr,
                                           nullptr, nullptr)};
    // The pointer takes over the reference that the new object starts with; nothing is added.
    CComPtr<COleControlSite> m_site{new COleControlSite(m_parent.Get(), {1, 2, 30, 40})};
};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// The object's identity: its IUnknown.
IUnknown* Identity(IUnknown* object) {
    CComPtr<IUnknown> unknown;
    object->QueryInterface(IID_IUnknown, unknown.OutVoid());
    return unknown.Get();
}

TEST_F(OleControlSiteTest, OneObjectAnswersForTheClientSiteTheInPlaceSiteAndTheFrame) {
    const auto client = m_site.As<IOleClientSite>(IID_IOleClientSite);
    const auto inPlace = m_site.As<IOleInPlaceSite>(IID_IOleInPlaceSite);
    const auto frame = m_site.As<IOleInPlaceFrame>(IID_IOleInPlaceFrame);
    const auto window = m_site.As<IOleWindow>(IID_IOleWindow);
    ASSERT_TRUE(client && inPlace && frame && window);
    EXPECT_EQ(Identity(client.Get()), Identity(inPlace.Get()));
    EXPECT_EQ(Identity(frame.Get()), Identity(client.Get()));
    EXPECT_FALSE(m_site.As<IDispatch>(IID_IDispatch));
    EXPECT_FALSE(m_site.As<IOleContainer>(IID_IOleContainer));

    CComPtr<IOleContainer> container;
    // Besides the error code, the out pointer has to be null, since a control may look at either.
    EXPECT_EQ(client->GetContainer(container.Out()), E_NOINTERFACE);
    EXPECT_FALSE(container);
}

TEST_F(OleControlSiteTest, TheSitesWindowIsTheParentAndItLetsTheControlActivateInPlace) {
    HWND window = nullptr;
    EXPECT_EQ(m_site->GetWindow(&window), S_OK);
    EXPECT_EQ(window, m_parent.Get());
    EXPECT_EQ(m_site->CanInPlaceActivate(), S_OK);
}

TEST_F(OleControlSiteTest, TheWindowContextGivesTheSiteAsFrameAndTheRectangle) {
    const WindowContext context = AskWindowContext(*m_site);
    ASSERT_EQ(context.result, S_OK);
    ASSERT_TRUE(context.frame);
    // In OLE a null document window means that it is the same as the frame window.
    EXPECT_FALSE(context.document);
    HWND frameWindow = nullptr;
    EXPECT_EQ(context.frame->GetWindow(&frameWindow), S_OK);
    EXPECT_EQ(frameWindow, m_parent.Get());
    EXPECT_TRUE(Same(context.position, {1, 2, 30, 40}));
    // The popup has no border, so its client area is its full 200 by 120.
    EXPECT_TRUE(Same(context.clip, {0, 0, 200, 120})) << "the parent's client area";
    EXPECT_EQ(context.info.hwndFrame, m_parent.Get());
    EXPECT_FALSE(context.info.fMDIApp);
    EXPECT_EQ(context.info.cAccelEntries, 0u);
}

TEST_F(OleControlSiteTest, ANewPositionIsTheOneTheNextContextGives) {
    const RECT moved = {5, 6, 50, 60};
    EXPECT_EQ(m_site->OnPosRectChange(&moved), S_OK);
    const WindowContext context = AskWindowContext(*m_site);
    ASSERT_EQ(context.result, S_OK);
    EXPECT_TRUE(Same(context.position, moved));
}

TEST_F(OleControlSiteTest, ADetachedSiteReachesNoWindowAndRefusesActivation) {
    m_site->Detach();
    // Starts non-null, so the null below proves that the site cleared it.
    HWND window = m_parent.Get();
    EXPECT_NE(m_site->GetWindow(&window), S_OK);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(m_site->CanInPlaceActivate(), S_OK);
}

TEST_F(OleControlSiteTest, TheSiteLivesWhileAReferenceToItIsHeld) {
    CComPtr<IOleClientSite> held = m_site.As<IOleClientSite>(IID_IOleClientSite);
    m_site.Reset();
    // Still answering through the reference the "control" kept.
    EXPECT_EQ(held->ShowObject(), S_OK);
    // A count of 2 means that one reference was left before this call, the held one. The Release
    // after it restores the balance, so the pointer's own release is the last.
    EXPECT_EQ(held->AddRef(), 2u);
    EXPECT_EQ(held->Release(), 1u);
}

}  // namespace
