#pragma once

#include "outside/hostobject/HostObject.h"

// "Word.Application": the host's Application object, a way to its
// WordBasic and its window.
class CWordApplication : public CHostObject {
public:
    CVariant WordBasic();
    CVariant Visible();
    void SetVisible(const CVariant& value);
    CVariant Quit(const CDispArgs& args);

protected:
    const CDispatchMap& GetDispatchMap() const override;
};
