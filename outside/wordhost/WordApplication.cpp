/*
 * Answers automation calls on the application object by passing them to the one current
 * CHostProcess. The object keeps no state of its own here, so the window's visibility and the end
 * of the run are the host's.
 */
#include "outside/wordhost/WordApplication.h"

#include "outside/wordhost/HostProcess.h"
#include "outside/wordhost/WordBasic.h"

CVariant CWordApplication::WordBasic() {
    CHostProcess::Current();
    // Each read of the property makes a new object.
    return NewHostObject<CWordBasic>()->AsVariant();
}

CVariant CWordApplication::Visible() { return CVariant::FromBool(CHostProcess::Current().IsVisible()); }

void CWordApplication::SetVisible(const CVariant& value) { CHostProcess::Current().SetVisible(value.ToBool()); }

CVariant CWordApplication::Quit(const CDispArgs&) {
    CHostProcess::Current().End();
    return CVariant();
}

const CDispatchMap& CWordApplication::GetDispatchMap() const {
    static const CDispatchMap map{
        DispProperty(L"WordBasic", 1, &CWordApplication::WordBasic),
        DispProperty(L"Visible", 0x17, &CWordApplication::Visible, &CWordApplication::SetVisible),
        DispMember(L"Quit", 0x451, &CWordApplication::Quit),
    };
    return map;
}
