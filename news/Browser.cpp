/*
 * Offers a property and a method to automation clients, and keeps a set of the living objects so
 * that they can be disconnected together. An address set by a client stays in its object until
 * BrowseTargetUrl hands it to the window.
 */
#include "news/Browser.h"

#include <set>
#include <vector>
#include "framework/ComPtr.h"
#include "framework/TypeLibrary.h"
#include "news/BrowserWindow.h"
#include "news/NewsIds.h"

namespace {

// Built at first use, so it exists before the first object enters itself.
std::set<CBrowser*>& Living() {
    static std::set<CBrowser*> living;
    return living;
}

}  // namespace

CBrowser::CBrowser(CBrowserWindow& window) : m_window(window) {
    SetTypeInfo(AfxLoadTypeInfo(kBrowserInterfaceIid));
    Living().insert(this);
}

CBrowser::~CBrowser() { Living().erase(this); }

void CBrowser::DisconnectAll() {
    // Each is held while it is cut off: letting go of its clients may be
    // what ends it.
    std::vector<CComPtr<IDispatch>> held;
    // Gathered into a list first, because an object that ends erases itself from the set, which
    // would upset a loop still running over it.
    for (CBrowser* browser : Living()) held.push_back(CComPtr<IDispatch>::CopyOf(browser->GetIDispatch(false)));
    for (const auto& browser : held) CoDisconnectObject(browser.Get(), 0);
}

const CDispatchMap& CBrowser::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"TargetUrl", kTargetUrlId, &CBrowser::GetTargetUrl, &CBrowser::SetTargetUrl),
        DispMember(L"BrowseTargetUrl", kBrowseTargetUrlId, &CBrowser::BrowseTargetUrl),
    };
    return map;
}

CVariant CBrowser::GetTargetUrl() { return CVariant(m_targetUrl); }

void CBrowser::SetTargetUrl(const CVariant& value) { m_targetUrl = value.ToWideString(); }

CVariant CBrowser::BrowseTargetUrl(const CDispArgs&) {
    m_window.Browse(m_targetUrl);
    return CVariant();
}
